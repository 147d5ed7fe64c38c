/*
 * Converts between the cube model and a 54-letter facelet string, and decides whether a set of
 * colours, complete or partly unknown, is a reachable position. Writing goes from the polygon
 * table through faceletColoursOf to letters. Reading goes from letters to colours and into
 * checkFacelets, which lists for each corner and edge place the cubie orientations that fit,
 * rejects impossible or repeated cubies, then tests twist, flip and parity. Missing colours are
 * settled by a search that accepts a single solution only. The geometry rests on two lazily built
 * tables, the 24 rotations and the places, and on faceletPlace, which fixes the string layout.
 */
#include "notation/positionstring.h"

#include "notation/rotation.h"

#include "common/messages.h"
#include "common/permutation.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace varnex {

namespace {

using namespace rotation;

// Faces of the string in order, as face directions: U R F D L B.
constexpr int StringFaces[6] = {5, 2, 1, 6, 4, 3};
// Slot 0 stands for an unknown colour, so a colour value can index the string directly.
constexpr char Letters[] = "?FRBLUD";   // by face direction

Vec cross(const Vec &a, const Vec &b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

int det(const Vec &a, const Vec &b, const Vec &c)
{
    // The sign gives the handedness of the three vectors; twistOf uses it to tell the two ways
    // round a corner apart.
    const Vec bc = cross(b, c);
    return a[0] * bc[0] + a[1] * bc[1] + a[2] * bc[2];
}

// The 24 orientations of the cube: signed permutation matrices of
// determinant 1.
const std::array<Matrix, 24> &rotations()
{
    static const std::array<Matrix, 24> all = [] {
        std::array<Matrix, 24> r{};
        int n = 0;
        const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (const auto &p : perms)
            for (int signs = 0; signs < 8; ++signs) {
                Matrix m{};
                for (int i = 0; i < 3; ++i)
                    m[i][p[i]] = (signs >> i) & 1 ? -1 : 1;
                const Vec c0{m[0][0], m[1][0], m[2][0]}, c1{m[0][1], m[1][1], m[2][1]}, c2{m[0][2], m[1][2], m[2][2]};
                // Six permutations with eight sign patterns make 48 matrices, half of them
                // mirrored; keeping determinant 1 leaves exactly the 24 that r holds.
                if (det(c0, c1, c2) == 1)
                    r[n++] = m;
            }
        return r;
    }();
    return all;
}

// A corner or edge place: its position and the string indices of its
// facelets.
struct Place {
    Vec pos{};
    int count = 0;      // 3 for a corner, 2 for an edge
    // An edge leaves the third entry at 0, which is also a valid facelet index, so loops must stop
    // at count.
    int index[3] = {};
};

struct Places {
    std::array<Place, 8> corners{};
    std::array<Place, 12> edges{};
    // Corner and edge numbers overlap, and centres and the core read as 0, so the caller must know
    // which kind of cubie it asks about.
    std::array<int, 27> slotOf{};   // by cubie index: corner 0..7 or edge 0..11
};

const Places &places()
{
    static const Places all = [] {
        Places p;
        int nc = 0, ne = 0;
        for (int x = -1; x <= 1; ++x)
            for (int y = -1; y <= 1; ++y)
                for (int z = -1; z <= 1; ++z) {
                    // The number of non-zero coordinates gives the kind: 3 for a corner, 2 for an
                    // edge, 1 for a centre, 0 for the core.
                    const int kind = (x != 0) + (y != 0) + (z != 0);
                    if (kind < 2)
                        continue;
                    Place &place = kind == 3 ? p.corners[nc] : p.edges[ne];
                    // The reference above was bound with the old counter, so the increment has to
                    // come after it.
                    p.slotOf[cubieIndex(x, y, z)] = kind == 3 ? nc++ : ne++;
                    place.pos = {x, y, z};
                    for (int d = 1; d <= 6; ++d)
                        if (isOuterFace(d, x, y, z))
                            place.index[place.count++] = faceletIndexAt(d, x, y, z);
                    // Named in string order (U R F D L B).
                    std::sort(place.index, place.index + place.count);
                }
        return p;
    }();
    return all;
}

// One way a cubie can sit in a place: which cubie (by home position), the
// turn that carries it from home, and the colour each facelet then shows.
struct Candidate {
    Vec home{};
    // Index into rotations(); stateOf looks the same matrix up again to place the cubie.
    int rotation = 0;
    int colours[3] = {};
};

Candidate candidateOf(const Place &place, int r)
{
    const Matrix &m = rotations()[r];
    Candidate c;
    // The transpose of a rotation is its inverse, so it leads from the place back to the home
    // position. For a clockwise U turn, place (1, 1, 1) leads back to (1, 1, -1), and the facelet
    // on F leads back to +x, so it shows the R colour.
    c.home = applyTransposed(m, place.pos);
    c.rotation = r;
    for (int i = 0; i < place.count; ++i)
        c.colours[i] = dirNumber(applyTransposed(m, dirVector(faceletPlace(place.index[i]).dir)));
    return c;
}

// Every way that fits the known colours of the place.
std::vector<Candidate> candidatesOf(const Place &place, const FaceletColours &colours)
{
    std::vector<Candidate> out;
    // With no known colour all 24 rotations fit, eight cubies in three twists or twelve edges in
    // two flips. With all colours known at most one fits, because two face directions already fix
    // a rotation.
    for (int r = 0; r < 24; ++r) {
        const Candidate c = candidateOf(place, r);
        bool fits = true;
        for (int i = 0; i < place.count; ++i)
            if (colours[place.index[i]] != 0 && colours[place.index[i]] != c.colours[i])
                fits = false;
        if (fits)
            out.push_back(c);
    }
    return out;
}

// Corner twist 0..2: where the U or D colour is, turning from the place's
// U or D face the same way round at every corner.
int twistOf(const Place &place, const Candidate &c)
{
    // The place's own U or D direction, the reference the twist is measured from.
    const Vec a{0, place.pos[1], 0};
    for (int i = 0; i < 3; ++i)
        if (faceAxis(c.colours[i]) == 2) {
            const Vec b = dirVector(faceletPlace(place.index[i]).dir);
            if (b == a)
                return 0;
            // At place (1, 1, 1) a U colour on the F facelet gives determinant +1 and twist 1, and
            // on the R facelet -1 and twist 2. Taking the position as third vector keeps the sense
            // the same at mirrored corners.
            return det(a, b, place.pos) > 0 ? 1 : 2;
        }
    return 0;
}

// Edge flip 0..1: the U or D colour (else the F or B colour) off the
// place's U or D face (else its F or B face).
int flipOf(const Place &place, const Candidate &c)
{
    int ref = -1;
    for (int i = 0; i < 2 && ref < 0; ++i)
        if (faceAxis(c.colours[i]) == 2)
            ref = i;
    // Runs only when the edge has no U or D colour. Such an edge lies between an F or B face and
    // an R or L face, so ref is set by the end of this loop.
    for (int i = 0; i < 2 && ref < 0; ++i)
        if (faceAxis(c.colours[i]) == 3)
            ref = i;
    const int placeAxis = place.pos[1] != 0 ? 2 : 3;
    // At place (0, 1, 1) the reference axis is 2, so the UR edge showing its U colour on the F
    // facelet counts as flipped.
    return faceAxis(faceletPlace(place.index[ref]).dir) == placeAxis ? 0 : 1;
}

QString placeNames(const Place &place)
{
    QStringList names;
    for (int i = 0; i < place.count; ++i)
        names << faceletName(place.index[i]);
    return names.join(u' ');
}

QString placeLetters(const Place &place, const FaceletColours &colours)
{
    QString s;
    for (int i = 0; i < place.count; ++i)
        s += faceLetter(colours[place.index[i]]);
    return s;
}

QString cubieLetters(const Place &place, const Candidate &c)
{
    QString s;
    // Takes the colours from the candidate and not from the input, so facelets that are still
    // unknown are named too.
    for (int i = 0; i < place.count; ++i)
        s += faceLetter(c.colours[i]);
    return s;
}

// The chosen way of every place, with the twist/flip/parity checks.
struct Assignment {
    // The pointers refer into the candidate vectors of checkFacelets, which must stay unchanged
    // while an assignment is in use.
    std::array<const Candidate *, 8> corners{};
    std::array<const Candidate *, 12> edges{};
};

PositionProblem::Kind orientationProblem(const Assignment &a)
{
    const Places &p = places();
    int twist = 0, flip = 0;
    std::array<int, 8> cp{};
    std::array<int, 12> ep{};
    for (int i = 0; i < 8; ++i) {
        twist += twistOf(p.corners[i], *a.corners[i]);
        const Vec &h = a.corners[i]->home;
        // cp[i] is the home slot of the cubie now at place i. It is a permutation only if no cubie
        // occurs twice, which the callers ensure beforehand.
        cp[i] = p.slotOf[cubieIndex(h[0], h[1], h[2])];
    }
    for (int i = 0; i < 12; ++i) {
        flip += flipOf(p.edges[i], *a.edges[i]);
        const Vec &h = a.edges[i]->home;
        ep[i] = p.slotOf[cubieIndex(h[0], h[1], h[2])];
    }
    // The tests run in a fixed order and the first failure is returned, so a position with both a
    // bad twist and a bad flip is reported as twisted.
    if (twist % 3 != 0)
        return PositionProblem::Kind::TwistedCorner;
    if (flip % 2 != 0)
        return PositionProblem::Kind::FlippedEdge;
    // A quarter turn of a face cycles four corners and four edges, changing both parities
    // together, so reachable positions have them equal.
    if (parity(cp) != parity(ep))
        return PositionProblem::Kind::Parity;
    return PositionProblem::Kind::None;
}

// The model of an assignment (centres home) and its state.
FullCube stateOf(const Assignment &a)
{
    CubeModel model;
    const Places &p = places();
    auto place = [&](const Place &pl, const Candidate &c) {
        const Matrix &m = rotations()[c.rotation];
        const int n = cubieIndex(c.home[0], c.home[1], c.home[2]);
        for (int d = 1; d <= 6; ++d) {
            // Rows are found by the cubie's home index and home face d; the values stored in them
            // say where that face is now and which way it points.
            PolygonRow &row = model.POLY0[6 * n + d];
            row.x = int16_t(pl.pos[0]);
            row.y = int16_t(pl.pos[1]);
            row.z = int16_t(pl.pos[2]);
            row.dir = int16_t(dirNumber(turned(m, dirVector(d))));
        }
    };
    for (int i = 0; i < 8; ++i)
        place(p.corners[i], *a.corners[i]);
    for (int i = 0; i < 12; ++i)
        place(p.edges[i], *a.edges[i]);
    FullCube state;
    // The assignment has already passed the checks, so a refusal here is an internal error and not
    // the user's input.
    if (!fullCubeFromModel(model.POLY0, state))
        internalError(QStringLiteral("position_check"));
    return state;
}

} // namespace

FaceletPlace faceletPlace(int index)
{
    const int face = StringFaces[index / 9];
    // For index 20 the face is StringFaces[2] = 1, r is 0 and c is 2, which gives place (1, 1, 1)
    // facing +z. index % 3 works as the column because a face has nine facelets, a multiple of
    // three.
    const int r = (index % 9) / 3, c = index % 3;
    switch (face) {
    case 5: return {c - 1, 1, r - 1, 5};
    case 2: return {1, 1 - r, 1 - c, 2};
    case 1: return {c - 1, 1 - r, 1, 1};
    case 6: return {c - 1, -1, 1 - r, 6};
    case 4: return {-1, 1 - r, c - 1, 4};
    default: return {1 - c, 1 - r, -1, 3};
    }
}

int faceletIndexAt(int dir, int x, int y, int z)
{
    static const std::array<int, 7 * 27> table = [] {
        // Seven blocks let directions 1..6 index without an offset. Entries that no facelet fills
        // keep -1, so inner faces answer the same as bad arguments.
        std::array<int, 7 * 27> t;
        t.fill(-1);
        for (int i = 0; i < FaceletCount; ++i) {
            const FaceletPlace p = faceletPlace(i);
            t[p.dir * 27 + cubieIndex(p.x, p.y, p.z)] = i;
        }
        return t;
    }();
    // The range test must precede the lookup, since an out-of-range coordinate would land on
    // another entry or outside the table.
    if (dir < 1 || dir > 6 || !(x >= -1 && x <= 1 && y >= -1 && y <= 1 && z >= -1 && z <= 1))
        return -1;
    return table[dir * 27 + cubieIndex(x, y, z)];
}

QString faceletName(int index)
{
    return QString(faceLetter(StringFaces[index / 9])) + QString::number(index % 9 + 1);
}

QChar faceLetter(int dir)
{
    return QLatin1Char(Letters[dir >= 1 && dir <= 6 ? dir : 0]);
}

int faceOfLetter(QChar letter)
{
    const QChar up = letter.toUpper();
    // The search starts at 1, so "?" returns 0 like any other letter that names no face.
    for (int d = 1; d <= 6; ++d)
        if (up == QLatin1Char(Letters[d]))
            return d;
    return 0;
}

FaceletColours faceletColoursOf(const PolygonTable &POLY0)
{
    // The cube is read in the frame of its centres, as if turned as a whole
    // until they are home: q carries each home centre direction to where
    // that centre is now, and a facelet at place p is read at q^T p.
    Matrix q{};
    const int axisCentre[3] = {2, 5, 1};    // +x, +y, +z
    for (int a = 0; a < 3; ++a) {
        const Vec home = dirVector(axisCentre[a]);
        // Reads the centre's row for its own home face; the direction found there becomes column a
        // of q.
        const Vec now = dirVector(POLY0[6 * cubieIndex(home[0], home[1], home[2]) + axisCentre[a]].dir);
        for (int i = 0; i < 3; ++i)
            q[i][a] = now[i];
    }
    FaceletColours colours{};
    for (int n = 0; n < 27; ++n) {
        const int x = n / 9 - 1, y = (n / 3) % 3 - 1, z = n % 3 - 1;
        for (int d = 1; d <= 6; ++d) {
            if (!isOuterFace(d, x, y, z))
                continue;
            const PolygonRow &row = POLY0[6 * n + d];
            // Position and direction are both turned back by q, so a cube that was only rotated as
            // a whole reads as solved.
            const Vec p = applyTransposed(q, {row.x, row.y, row.z});
            const int i = faceletIndexAt(dirNumber(applyTransposed(q, dirVector(row.dir))), p[0], p[1], p[2]);
            if (i >= 0)
                colours[i] = int8_t(d);
        }
    }
    return colours;
}

QString positionString(const FaceletColours &colours)
{
    QString s;
    for (int8_t c : colours)
        s += faceLetter(c);
    return s;
}

QString writePositionString(const PolygonTable &POLY0)
{
    return positionString(faceletColoursOf(POLY0));
}

QString positionProblemText(const PositionProblem &p)
{
    using K = PositionProblem::Kind;
    switch (p.kind) {
    case K::None:
        return {};
    case K::WrongLength:
        return QCoreApplication::translate("Position", "局面の文字列は54文字です（この文字列は%1文字です）。").arg(p.count);
    case K::NotAFace:
        return QCoreApplication::translate("Position", "%1文字目の「%2」は面の文字 U R F D L B のどれでもありません。")
            .arg(p.at)
            .arg(p.letters);
    case K::ColourCount:
        return QCoreApplication::translate("Position", "%1 が%2個あります（どの色も9個です）。").arg(p.letters).arg(p.count);
    case K::Centres:
        return QCoreApplication::translate("Position", "中心 U5 R5 F5 D5 L5 B5 は U R F D L B でなければなりません（%1 です）。")
            .arg(p.letters);
    case K::NoSuchCorner:
        return QCoreApplication::translate("Position", "%1 のｺｰﾅｰ（%2）は存在しません。").arg(p.places, p.letters);
    case K::NoSuchEdge:
        return QCoreApplication::translate("Position", "%1 のｴｯｼﾞ（%2）は存在しません。").arg(p.places, p.letters);
    case K::SameCubieTwice:
        return QCoreApplication::translate("Position", "同じｷｭｰﾋﾞｰ（%3）が %1 と %2 にあります。")
            .arg(p.places, p.places2, p.letters);
    case K::TwistedCorner:
        return QCoreApplication::translate("Position", "ｺｰﾅｰが1つねじれています（ｺｰﾅｰの向きの合計が3の倍数ではありません）。");
    case K::FlippedEdge:
        return QCoreApplication::translate("Position", "ｴｯｼﾞが1つ裏返っています（ｴｯｼﾞの向きの合計が奇数です）。");
    case K::Parity:
        return QCoreApplication::translate("Position", "2つのﾋﾟｰｽが入れ替わっています（ｺｰﾅｰとｴｯｼﾞの並びの偶奇が合いません）。");
    case K::NoMatch:
        return QCoreApplication::translate("Position", "塗られた色に合う局面はありません。");
    case K::Unknown:
        // Without a count of fitting positions the shorter message is used; the count is quoted
        // only when matches is not negative.
        if (p.matches < 0)
            return QCoreApplication::translate("Position", "%1枚の色が未定です。").arg(p.count);
        return QCoreApplication::translate("Position", "%1枚の色が未定です（当てはまる局面は%2通りです）。")
            .arg(p.count)
            .arg(p.matches);
    }
    return {};
}

QString paintFilledText(int unknown)
{
    return QCoreApplication::translate("Position", "未定の%1枚を埋めました（当てはまる局面は1通りだけです）。").arg(unknown);
}

PositionCheck readPositionString(const QString &text)
{
    PositionCheck check;
    QList<uint> letters;
    // Whitespace is dropped before counting, so a string may be broken into groups or lines.
    // Decoding to code points makes a surrogate pair count as one character.
    for (const uint c : text.toUcs4())
        if (!QChar::isSpace(c))
            letters << c;
    using K = PositionProblem::Kind;
    if (letters.size() != FaceletCount) {
        check.problem.kind = K::WrongLength;
        check.problem.count = int(letters.size());
        return check;
    }
    FaceletColours colours{};
    for (int i = 0; i < FaceletCount; ++i) {
        const uint c = letters[i];
        // Code points from 128 up are refused before the cast to char, which could cut them down
        // to a face letter.
        colours[i] = int8_t(c < 128 ? faceOfLetter(QLatin1Char(char(c))) : 0);
        if (colours[i] == 0) {
            check.problem.kind = K::NotAFace;
            // Counted from 1 among the characters that are left after the whitespace has been
            // removed.
            check.problem.at = i + 1;
            check.problem.letters = QString::fromUcs4(reinterpret_cast<const char32_t *>(&letters[i]), 1);
            return check;
        }
    }
    std::array<int, 7> count{};
    for (int8_t c : colours)
        ++count[c];
    for (int i = 0; i < 6; ++i) {
        const int d = StringFaces[i];
        // The counts add up to 54, so one colour too many means another too few; the first wrong
        // one in U R F D L B order is reported, which may be either.
        if (count[d] != 9) {
            check.problem.kind = K::ColourCount;
            check.problem.letters = faceLetter(d);
            check.problem.count = count[d];
            return check;
        }
    }
    return checkFacelets(colours);
}

PositionCheck checkFacelets(const FaceletColours &input)
{
    using K = PositionProblem::Kind;
    PositionCheck check;
    FaceletColours colours = input;
    // Values outside 0..6 are treated as unknown, which also keeps them from indexing past the
    // counters below.
    for (int8_t &c : colours)
        if (c < 0 || c > 6)
            c = 0;
    // Stored before the centres are filled in, so a colour count or centre problem returns the
    // colours as they were given.
    check.colours = colours;

    // Nine of a colour at most (all nine when nothing is unknown: the
    // string reader says so before this).
    std::array<int, 7> count{};
    for (int8_t c : colours)
        ++count[c];
    for (int i = 0; i < 6; ++i) {
        const int d = StringFaces[i];
        // Only an excess is wrong here, because a colour with fewer than nine facelets may still
        // gain some from the unknown ones.
        if (count[d] > 9) {
            check.problem.kind = K::ColourCount;
            check.problem.letters = faceLetter(d);
            check.problem.count = count[d];
            return check;
        }
    }

    // Centres: home, or unknown and then taken as home.
    QString centres;
    bool centresOk = true;
    for (int i = 0; i < 6; ++i) {
        // Entry 4 of a block of nine is the middle of the face, so the centres are at 4, 13, 22,
        // 31, 40 and 49.
        int8_t &c = colours[9 * i + 4];
        if (c == 0)
            c = int8_t(StringFaces[i]);
        centres += faceLetter(c);
        centresOk = centresOk && c == StringFaces[i];
    }
    if (!centresOk) {
        check.problem.kind = K::Centres;
        check.problem.letters = centres;
        return check;
    }
    // Counted after the centres were filled in, so a blank centre does not add to the unknown
    // facelets.
    check.unknown = int(std::count(colours.begin(), colours.end(), 0));

    // Every place: the ways a cubie fits it; none means no such cubie.
    const Places &p = places();
    // Entries 0..7 are the corners and 8..19 the edges, in the order placeList is filled; the code
    // below tells the kinds apart by that index.
    std::array<std::vector<Candidate>, 20> candidates;
    std::vector<const Place *> placeList;
    for (const Place &pl : p.corners)
        placeList.push_back(&pl);
    for (const Place &pl : p.edges)
        placeList.push_back(&pl);
    PositionProblem first;
    auto outline = [&](const Place &pl) {
        for (int i = 0; i < pl.count; ++i)
            check.outline.push_back(pl.index[i]);
    };
    for (size_t k = 0; k < placeList.size(); ++k) {
        const Place &pl = *placeList[k];
        candidates[k] = candidatesOf(pl, colours);
        if (candidates[k].empty()) {
            outline(pl);
            // Only the first problem is described, but the loop goes on so that the outline covers
            // the facelets of all impossible places.
            if (first.kind == K::None) {
                first.kind = pl.count == 3 ? K::NoSuchCorner : K::NoSuchEdge;
                first.places = placeNames(pl);
                first.letters = placeLetters(pl, colours);
            }
        }
    }
    // The same cubie at two places, where the known colours leave one cubie.
    auto knownCubie = [&](size_t k) -> int {
        if (candidates[k].empty())
            return -1;
        // Compares the home position and ignores the rotation, so a place counts as known when all
        // its remaining ways belong to one cubie. Two known corner colours are enough for that,
        // one is not.
        const Vec h = candidates[k].front().home;
        for (const Candidate &c : candidates[k])
            if (c.home != h)
                return -1;
        return cubieIndex(h[0], h[1], h[2]);
    };
    for (size_t k = 0; k < placeList.size(); ++k) {
        const int ck = knownCubie(k);
        if (ck < 0)
            continue;
        for (size_t j = k + 1; j < placeList.size(); ++j) {
            if (knownCubie(j) != ck)
                continue;
            outline(*placeList[k]);
            outline(*placeList[j]);
            if (first.kind == K::None) {
                first.kind = K::SameCubieTwice;
                first.places = placeNames(*placeList[k]);
                first.places2 = placeNames(*placeList[j]);
                first.letters = cubieLetters(*placeList[k], candidates[k].front());
            }
        }
    }
    // A cubie found at three places is outlined once per pair, so indices repeat; unique() removes
    // only neighbours and needs the sort first.
    std::sort(check.outline.begin(), check.outline.end());
    check.outline.erase(std::unique(check.outline.begin(), check.outline.end()), check.outline.end());
    if (first.kind != K::None) {
        check.problem = first;
        return check;
    }

    // With nothing unknown each place has exactly one candidate, and the test above has excluded
    // repeated cubies, so front() yields a full permutation.
    if (check.unknown == 0) {
        Assignment a;
        for (int i = 0; i < 8; ++i)
            a.corners[i] = &candidates[i].front();
        for (int i = 0; i < 12; ++i)
            a.edges[i] = &candidates[8 + i].front();
        check.problem.kind = orientationProblem(a);
        if (check.ok())
            check.state = stateOf(a);
        check.colours = colours;
        return check;
    }
    check.colours = colours;
    // Bounds the search below, whose work multiplies with the candidates of each undecided place.
    if (check.unknown > PaintSearchMax) {
        check.problem.kind = K::Unknown;
        check.problem.count = check.unknown;
        return check;
    }

    // Every assignment of distinct cubies that passes the checks; places
    // with the fewest ways first.
    std::vector<size_t> order(placeList.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    // Only the indices are sorted, since a place's index also says whether it is a corner or an
    // edge. Settled places come first and mark their cubies as used, which cuts branches early.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return candidates[a].size() < candidates[b].size(); });
    Assignment current, found;
    uint32_t used = 0;
    int matches = 0;
    // Held in a std::function so that the lambda can call itself by name.
    std::function<void(size_t)> search = [&](size_t depth) {
        if (depth == order.size()) {
            if (orientationProblem(current) == K::None) {
                // The search continues past the first match because the message for an ambiguous
                // position quotes the total; only the first assignment is kept.
                if (++matches == 1)
                    found = current;
            }
            return;
        }
        const size_t k = order[depth];
        for (const Candidate &c : candidates[k]) {
            // Cubie indices run from 0 to 26, so one bit for each fits in 32.
            const uint32_t bit = uint32_t(1) << cubieIndex(c.home[0], c.home[1], c.home[2]);
            if (used & bit)
                continue;
            used |= bit;
            if (k < 8)
                current.corners[k] = &c;
            else
                current.edges[k - 8] = &c;
            search(depth + 1);
            // Frees the cubie for the next candidate. The pointer in current needs no reset, as it
            // is overwritten before a full assignment is tested again.
            used &= ~bit;
        }
    };
    search(0);
    if (matches == 0) {
        check.problem.kind = K::NoMatch;
        return check;
    }
    // Several positions fit, so nothing is filled in; the result carries the number of unknown
    // facelets and the number of matches.
    if (matches > 1) {
        check.problem.kind = K::Unknown;
        check.problem.count = check.unknown;
        check.problem.matches = matches;
        return check;
    }
    // Writes all facelets of the corners. Known ones keep their value, because candidatesOf
    // admitted only candidates that agree with them.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 3; ++j)
            check.colours[p.corners[i].index[j]] = int8_t(found.corners[i]->colours[j]);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 2; ++j)
            check.colours[p.edges[i].index[j]] = int8_t(found.edges[i]->colours[j]);
    check.filled = true;
    check.state = stateOf(found);
    return check;
}

} // namespace varnex
