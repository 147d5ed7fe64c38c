/*
 * Builds the constant tables of the cubie level and supplies the cube arithmetic that goes with
 * them. The tables are filled in dependent order: rotations first, then slots and faces, then the
 * generators, which stickersToCube reads back from turned stickers. A state changes by multiplying
 * it with a generator, the solvability test checks what the generators preserve, and a frame move
 * is finally translated into a model turn through the frame it was made in.
 */
#include "solver/cubie.h"

#include "solver/outerfacelets.h"

#include <memory>

namespace varnex::cubie {

const Basic &basic()
{
    // A function-local static is initialised once even when several threads arrive together;
    // afterwards the table is only read.
    static const std::unique_ptr<Basic> table = [] {
        auto t = std::make_unique<Basic>();
        Basic &b = *t;
        // The 24 orientations: signed permutation matrices of determinant 1.
        int n = 0;
        // The identity goes first because frame 0 means home; the loop below leaves it out so that
        // it is not entered twice.
        b.frames[n++] = Rot{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
        const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (const auto &p : perms)
            for (int signs = 0; signs < 8; ++signs) {
                Rot r;
                for (int i = 0; i < 3; ++i)
                    r.m[i][p[i]] = (signs >> i) & 1 ? -1 : 1;
                Vec c0{r.m[0][0], r.m[1][0], r.m[2][0]}, c1{r.m[0][1], r.m[1][1], r.m[2][1]},
                    c2{r.m[0][2], r.m[1][2], r.m[2][2]};
                // Six permutations times eight sign patterns give 48 matrices; the half with
                // determinant -1 are mirror images that no turn can reach.
                if (det(c0, c1, c2) == 1 && !(r == b.frames[0]))
                    b.frames[n++] = r;
            }
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 24; ++j)
                b.frameMul[i][j] = uint8_t(b.frameIndex(b.frames[i] * b.frames[j]));
        for (int f = 0; f < 24; ++f)
            for (int m = 0; m < QuarterMoves; ++m) {
                const MoveInfo mi = moveInfo(m);
                // Only a pair move carries the frame along. The turn is multiplied on the right
                // because its axis is one of the frame's own.
                b.frameMove[f][m] =
                    mi.layer == 0 ? uint8_t(b.frameIndex(b.frames[f] * axisTurn(mi.axis, mi.dir))) : uint8_t(f);
            }

        b.cornerPos = {Vec{1, 1, 1},   Vec{-1, 1, 1},   Vec{-1, 1, -1},  Vec{1, 1, -1},
                       Vec{1, -1, 1},  Vec{-1, -1, 1},  Vec{-1, -1, -1}, Vec{1, -1, -1}};
        b.edgePos = {Vec{1, 1, 0},  Vec{0, 1, 1},  Vec{-1, 1, 0},  Vec{0, 1, -1},  Vec{1, -1, 0},  Vec{0, -1, 1},
                     Vec{-1, -1, 0}, Vec{0, -1, -1}, Vec{1, 0, 1}, Vec{-1, 0, 1}, Vec{-1, 0, -1}, Vec{1, 0, -1}};
        b.cornerSlot.fill(-1);
        b.edgeSlot.fill(-1);
        for (int i = 0; i < 8; ++i) {
            const Vec &v = b.cornerPos[i];
            b.cornerSlot[cubieOf(v)] = i;
            const Vec g0{0, v[1], 0}, gx{v[0], 0, 0}, gz{0, 0, v[2]};
            // The determinant gives all corners the same sense of rotation, without which twists
            // could not be added mod 3. At (1,1,1) the order y, x, z has determinant -1 and is
            // kept; mirrored corners swap the last two.
            b.cornerFaces[i] = det(g0, gx, gz) == -1 ? std::array<Vec, 3>{g0, gx, gz} : std::array<Vec, 3>{g0, gz, gx};
        }
        for (int i = 0; i < 12; ++i) {
            const Vec &v = b.edgePos[i];
            b.edgeSlot[cubieOf(v)] = i;
            if (v[1] != 0)
                b.edgeFaces[i] = {Vec{0, v[1], 0}, v[0] != 0 ? Vec{v[0], 0, 0} : Vec{0, 0, v[2]}};
            else
                b.edgeFaces[i] = {Vec{0, 0, v[2]}, Vec{v[0], 0, 0}};
        }

        // The generators: each frame move on the home stickers.
        Stickers home{};
        int k = 0;
        forEachOuterFacelet([&](int x, int y, int z, int d) {
            const Vec p{x, y, z};
            home[k++] = Sticker{p, dirVector(d), p, dirVector(d)};
        });
        for (int m = 0; m < QuarterMoves; ++m) {
            const MoveInfo mi = moveInfo(m);
            // A pair move turns the outer layers against its direction, while the centres stay
            // where they are, so each generator is read with frame 0.
            const Rot r = axisTurn(mi.axis, mi.layer == 0 ? -mi.dir : mi.dir);
            Stickers s = home;
            for (Sticker &st : s)
                if (mi.layer == 0 ? st.pos[mi.axis] != 0 : st.pos[mi.axis] == mi.layer) {
                    st.pos = r * st.pos;
                    st.dir = r * st.dir;
                }
            FullCube c;
            // The table under construction is passed in, since calling basic() here would re-enter
            // its own initialisation. Slots, faces and frames must be complete by now.
            stickersToCube(b, s, c);
            b.gen[m] = c.cube;
        }

        // Layers of one axis commute, so only ascending layer order is allowed, and a half turn is
        // made only as two positive quarters. After move 1 the state is 3; move 1 again gives 4,
        // and a third time gives -1.
        for (int st = 0; st <= 2 * AllMoves; ++st)
            for (int m = 0; m < AllMoves; ++m) {
                const MoveInfo mi = moveInfo(m);
                int out = 1 + 2 * m;
                if (st != 0) {
                    const MoveInfo last = moveInfo((st - 1) / 2);
                    const bool doubled = (st - 1) % 2 == 1;
                    if (mi.axis == last.axis) {
                        if (mi.layer < last.layer)
                            out = -1;
                        else if (mi.layer == last.layer)
                            out = mi.dir == 1 && last.dir == 1 && !doubled ? out + 1 : -1;
                    }
                }
                b.next[st][m] = int8_t(out);
            }
        return t;
    }();
    return *table;
}

CubieCube multiply(const CubieCube &a, const CubieCube &b)
{
    CubieCube c;
    for (int i = 0; i < 8; ++i) {
        // This is state a followed by move b: slot i receives what a had in slot b.cp[i], and the
        // orientation b adds is summed on top.
        c.cp[i] = a.cp[b.cp[i]];
        c.co[i] = uint8_t((a.co[b.cp[i]] + b.co[i]) % 3);
    }
    for (int i = 0; i < 12; ++i) {
        c.ep[i] = a.ep[b.ep[i]];
        c.eo[i] = uint8_t((a.eo[b.ep[i]] + b.eo[i]) & 1);
    }
    return c;
}

CubieCube homeCube()
{
    CubieCube c;
    for (int i = 0; i < 8; ++i)
        c.cp[i] = uint8_t(i);
    for (int i = 0; i < 12; ++i)
        c.ep[i] = uint8_t(i);
    return c;
}

bool cubeSolvable(const CubieCube &c)
{
    if (!isPermutation(c.cp) || !isPermutation(c.ep))
        return false;
    int twist = 0, flip = 0;
    for (uint8_t t : c.co) {
        if (t > 2)
            return false;
        twist += t;
    }
    for (uint8_t f : c.eo) {
        if (f > 1)
            return false;
        flip += f;
    }
    // A face turn is a four-cycle of corners and one of edges, so both parities change together; a
    // pair move does this twice. Twist and flip sums stay multiples of 3 and 2.
    return twist % 3 == 0 && flip % 2 == 0 && parity(c.cp) == parity(c.ep);
}


// The program's turn for a frame move made with the frame `frame`.
TurnTriple worldTurn(const Basic &b, int frame, int move)
{
    const MoveInfo mi = moveInfo(move);
    const Rot &q = b.frames[frame];
    // Column mi.axis has a single nonzero entry: its row is the model axis and its sign tells
    // whether the axis is reversed. A reversed axis negates both layer and direction: with frame x
    // lying on model -y, layer 1 direction 1 becomes axis 2, layer -1, direction -1. Half-turn ids
    // carry direction 0, so this is meant for quarter moves.
    for (int a = 0; a < 3; ++a) {
        const int sigma = q.m[a][mi.axis];
        if (sigma != 0)
            return TurnTriple{int16_t(a + 1), int16_t(sigma * mi.layer), int16_t(sigma * mi.dir)};
    }
    return {};
}

} // namespace varnex::cubie
