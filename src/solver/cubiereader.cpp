/*
 * Translates between the model's polygon table and the cubie form with its frame. Reading collects
 * the outer facelets as stickers, takes the frame from the centres, expresses each place in that
 * frame, and then derives slots and orientations while checking that the facelets of a cubie
 * agree. Writing runs the same geometry backwards for all cubies, the hidden core included. A
 * turned or inverted view of a state is made by writing it to a table, transforming its stickers
 * and reading them again, and turns found in such a view are carried back by the same rotation.
 */
#include "solver/cubie.h"
#include "solver/fullsolve.h"

#include "model/cubemodel.h"

namespace varnex {
namespace cubie {

bool stickersToCube(const Basic &b, const Stickers &in, FullCube &out)
{
    // The frame: where the +x and +y centres are; the rest must agree.
    Vec cx{}, cy{};
    for (const Sticker &s : in) {
        if (nonZeroCount(s.home) != 1)
            continue;
        // A centre must lie on a face axis and look outward along it.
        if (!isUnit(s.pos) || s.dir != s.pos)
            return false;
        if (s.home == Vec{1, 0, 0})
            cx = s.pos;
        if (s.home == Vec{0, 1, 0})
            cy = s.pos;
    }
    // Both vectors start as zero, so a centre that was never met fails here as well.
    if (!isUnit(cx) || !isUnit(cy) || dot(cx, cy) != 0)
        return false;
    const Rot q = rotationFrom({1, 0, 0}, {0, 1, 0}, cx, cy);
    const int frame = b.frameIndex(q);
    if (frame < 0)
        return false;
    // The transpose of a rotation is its inverse, so it takes model places into frame coordinates.
    const Rot qt = transposed(q);

    CubieCube c;
    std::array<bool, 8> cornerTaken{};
    std::array<bool, 12> edgeTaken{};
    std::array<int, 8> cornerSlotOf;
    std::array<int, 12> edgeSlotOf;
    cornerSlotOf.fill(-1);
    edgeSlotOf.fill(-1);
    // Where each cubie's first facelet is; then every facelet must agree.
    std::array<Sticker, FaceletCount> local{};
    for (int i = 0; i < FaceletCount; ++i) {
        const Sticker &s = in[i];
        local[i] = Sticker{s.home, s.homeDir, qt * s.pos, qt * s.dir};
        if (nonZeroCount(s.home) == 1) {
            // Once the frame is removed every centre must be at home; this is where the four
            // centres not used for the frame get checked.
            if (local[i].pos != s.home)
                return false;
        }
    }
    for (const Sticker &s : local) {
        const int kind = nonZeroCount(s.home);
        if (kind == 1)
            continue;
        // This range check has to precede cubieOf, whose result indexes the slot tables.
        for (int a = 0; a < 3; ++a)
            if (s.pos[a] < -1 || s.pos[a] > 1)
                return false;
        // A corner must stay on a corner place and an edge on an edge place, and the facelet must
        // lie on the outside of its cubie.
        if (nonZeroCount(s.pos) != kind || !isUnit(s.dir) || dot(s.pos, s.dir) != 1)
            return false;
        // The cubie's first facelet places it; the others must agree.
        auto place = [&](const auto &slotIndex, auto &slotOf, auto &taken, auto &perm) {
            const int cubie = slotIndex[cubieOf(s.home)];
            const int slot = slotIndex[cubieOf(s.pos)];
            if (slotOf[cubie] == -1) {
                // Two different cubies claim the same slot.
                if (taken[slot])
                    return false;
                taken[slot] = true;
                slotOf[cubie] = slot;
                perm[slot] = uint8_t(cubie);
                return true;
            }
            return slotOf[cubie] == slot;
        };
        if (kind == 3 ? !place(b.cornerSlot, cornerSlotOf, cornerTaken, c.cp)
                      : !place(b.edgeSlot, edgeSlotOf, edgeTaken, c.ep))
            return false;
    }
    // Orientation: home face u of a cubie on face g of its slot gives the
    // twist (u - g) mod 3 or the flip (u - g) mod 2; every facelet of the
    // cubie must give the same, each on a face of its own.
    std::array<int8_t, 8> twist;
    std::array<int8_t, 12> flip;
    twist.fill(-1);
    flip.fill(-1);
    std::array<std::array<bool, 3>, 8> cornerFaceUsed{};
    std::array<std::array<bool, 2>, 12> edgeFaceUsed{};
    for (const Sticker &s : local) {
        const int kind = nonZeroCount(s.home);
        if (kind == 1)
            continue;
        const bool corner = kind == 3;
        const int cubie = corner ? b.cornerSlot[cubieOf(s.home)] : b.edgeSlot[cubieOf(s.home)];
        const int slot = corner ? cornerSlotOf[cubie] : edgeSlotOf[cubie];
        const int faces = corner ? 3 : 2;
        // u is the facelet's index among the faces of its home cubie, g its index among the faces
        // of the slot it is in now.
        int u = -1, g = -1;
        for (int i = 0; i < faces; ++i) {
            if ((corner ? b.cornerFaces[cubie][i] : b.edgeFaces[cubie][i]) == s.homeDir)
                u = i;
            if ((corner ? b.cornerFaces[slot][i] : b.edgeFaces[slot][i]) == s.dir)
                g = i;
        }
        if (u < 0 || g < 0)
            return false;
        // Adding faces keeps the remainder from going negative: home face 0 of a corner on slot
        // face 1 gives (0 - 1 + 3) % 3 = 2.
        const int t = (u - g + faces) % faces;
        int8_t &known = corner ? twist[slot] : flip[slot];
        bool &used = corner ? cornerFaceUsed[slot][g] : edgeFaceUsed[slot][g];
        // The used flag catches two facelets on one face, which an equal difference alone would
        // not reveal.
        if ((known >= 0 && known != t) || used)
            return false;
        known = int8_t(t);
        used = true;
    }
    // With every cubie present in the input and no slot shared, all slots are filled and no -1 is
    // left to convert.
    for (int i = 0; i < 8; ++i)
        c.co[i] = uint8_t(twist[i]);
    for (int i = 0; i < 12; ++i)
        c.eo[i] = uint8_t(flip[i]);
    // The output is written only here, so a rejected input leaves it as it was.
    out.cube = c;
    out.frame = frame;
    return true;
}

} // namespace cubie

using namespace cubie;

bool fullCubeFromModel(const PolygonTable &POLY0, FullCube &out)
{
    const Basic &b = basic();
    Stickers s{};
    int k = 0;
    for (int p = 1; p <= PolygonCount; ++p) {
        // Rows count from 1, six per cubie: row 100 gives n = 16 and d = 4, and n splits into the
        // home place (0, 1, 0).
        const int n = (p - 1) / 6;
        const int d = p - 6 * n;
        const Vec home{n / 9 - 1, (n / 3) % 3 - 1, n % 3 - 1};
        if (!isOuterFace(d, home[0], home[1], home[2]))
            continue;
        const PolygonRow &row = POLY0[p];
        // The direction is checked before dirVector uses it, and the count before the array is
        // written.
        if (k >= FaceletCount || row.dir < 1 || row.dir > 6)
            return false;
        s[k++] = Sticker{home, dirVector(d), Vec{row.x, row.y, row.z}, dirVector(row.dir)};
    }
    if (k != FaceletCount)
        return false;
    FullCube c;
    // Stickers may form a consistent cube that no turns can reach; that is refused too, and only
    // the local copy has been filled.
    if (!stickersToCube(b, s, c) || !fullCubeSolvable(c))
        return false;
    out = c;
    return true;
}

void fullCubeToModel(const FullCube &state, PolygonTable &POLY0)
{
    const Basic &b = basic();
    const Rot &q = b.frames[state.frame];
    // Writes the six rows of one cubie, inner faces included. Both arguments are in model
    // coordinates: its new place and the rotation from its home attitude.
    auto place = [&](const Vec &home, const Vec &pos, const Rot &turn) {
        const int n = cubieOf(home);
        for (int d = 1; d <= 6; ++d) {
            PolygonRow &row = POLY0[6 * n + d];
            row.x = int16_t(pos[0]);
            row.y = int16_t(pos[1]);
            row.z = int16_t(pos[2]);
            row.dir = int16_t(dirNumber(turn * dirVector(d)));
        }
    };
    for (int slot = 0; slot < 8; ++slot) {
        const int cubie = state.cube.cp[slot];
        const int t = state.cube.co[slot];
        const auto &f = b.cornerFaces[cubie];
        const auto &g = b.cornerFaces[slot];
        // This inverts the reader's rule: home face u lies on slot face u - t. For t = 1, face 0
        // goes to slot face 2 and face 1 to slot face 0; two faces settle the whole rotation.
        const Rot r = rotationFrom(f[0], f[1], g[(3 - t) % 3], g[(4 - t) % 3]);
        place(b.cornerPos[cubie], q * b.cornerPos[slot], q * r);
    }
    for (int slot = 0; slot < 12; ++slot) {
        const int cubie = state.cube.ep[slot];
        const int t = state.cube.eo[slot];
        const auto &f = b.edgeFaces[cubie];
        const auto &g = b.edgeFaces[slot];
        // The same rule mod 2: an unflipped edge keeps its face order, a flipped one exchanges the
        // two.
        const Rot r = rotationFrom(f[0], f[1], g[t], g[1 - t]);
        place(b.edgePos[cubie], q * b.edgePos[slot], q * r);
    }
    // Centres and core never move within the frame, so the frame rotation alone places them.
    for (int d = 1; d <= 6; ++d)
        place(dirVector(d), q * dirVector(d), q);
    place(Vec{0, 0, 0}, Vec{0, 0, 0}, q);
}

namespace cubie {

bool transformedCube(const FullCube &in, const Rot &r, bool inverse, FullCube &out)
{
    CubeModel model;
    fullCubeToModel(in, model.POLY0);
    const Rot back = transposed(r);
    Stickers s{};
    int k = 0;
    for (int p = 1; p <= PolygonCount && k < FaceletCount; ++p) {
        const int n = (p - 1) / 6;
        const int d = p - 6 * n;
        const Vec home{n / 9 - 1, (n / 3) % 3 - 1, n % 3 - 1};
        if (!isOuterFace(d, home[0], home[1], home[2]))
            continue;
        const PolygonRow &row = model.POLY0[p];
        // Home and place are turned alike, so the view is again a cube whose solved state has
        // every facelet at its home.
        Sticker st{back * home, back * dirVector(d), back * Vec{row.x, row.y, row.z}, back * dirVector(row.dir)};
        // Exchanging home and place inverts the arrangement; it comes after the rotation so that
        // both sides are already in the new view.
        if (inverse)
            st = Sticker{st.pos, st.dir, st.home, st.homeDir};
        s[size_t(k++)] = st;
    }
    return k == FaceletCount && stickersToCube(basic(), s, out) && fullCubeSolvable(out);
}

TurnTriple rotatedTurn(const Rot &r, const TurnTriple &t)
{
    // Column t.axis - 1 tells where the axis goes. With axisTurn(2, -1) the x axis lands on -y, so
    // axis 1, layer 1, direction 1 becomes axis 2, layer -1, direction -1.
    for (int a = 0; a < 3; ++a) {
        const int sigma = r.m[a][t.axis - 1];
        if (sigma != 0)
            return TurnTriple{int16_t(a + 1), int16_t(sigma * t.layer), int16_t(sigma * t.direction)};
    }
    return t;
}

} // namespace cubie

} // namespace varnex
