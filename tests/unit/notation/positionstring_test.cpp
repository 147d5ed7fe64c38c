#include "notation/install.h"
#include "notation/positionstring.h"

#include "notation/notationreader.h"
#include "turn/turnengine.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace varnex {
namespace {

const QString Home = QStringLiteral("UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB");

void play(CubeModel &model, const QString &text)
{
    const NotationRead r = readNotation(text);
    ASSERT_FALSE(r.error);
    for (const TurnTriple &t : r.turns) {
        rotation2set(model, t.axis, t.layer, t.direction, 90);
        rotationset(model, t.axis, t.layer, t.direction, 90);
    }
}

// The string with the letters at the given facelet names replaced.
QString with(QString s, std::initializer_list<std::pair<const char *, char>> changes)
{
    for (const auto &[name, letter] : changes) {
        int index = -1;
        for (int i = 0; i < FaceletCount; ++i)
            if (faceletName(i) == QLatin1String(name))
                index = i;
        EXPECT_GE(index, 0) << name;
        s[index] = QLatin1Char(letter);
    }
    return s;
}

TEST(PositionString, PlacesFollowTheUsualNet)
{
    // U1 is the back left corner of U, U9 the front right; R1 touches F,
    // B1 touches R; D1 the front left of D.
    const std::pair<const char *, FaceletPlace> cases[] = {
        {"U1", {-1, 1, -1, 5}}, {"U9", {1, 1, 1, 5}},  {"R1", {1, 1, 1, 2}},    {"R3", {1, 1, -1, 2}},
        {"F7", {-1, -1, 1, 1}}, {"D1", {-1, -1, 1, 6}}, {"D9", {1, -1, -1, 6}}, {"L3", {-1, 1, 1, 4}},
        {"B1", {1, 1, -1, 3}},  {"B9", {-1, -1, -1, 3}}, {"L5", {-1, 0, 0, 4}},
    };
    for (const auto &[name, place] : cases) {
        int index = -1;
        for (int i = 0; i < FaceletCount; ++i)
            if (faceletName(i) == QLatin1String(name))
                index = i;
        ASSERT_GE(index, 0) << name;
        const FaceletPlace p = faceletPlace(index);
        EXPECT_EQ(std::tie(p.x, p.y, p.z, p.dir), std::tie(place.x, place.y, place.z, place.dir)) << name;
        EXPECT_EQ(faceletIndexAt(p.dir, p.x, p.y, p.z), index) << name;
    }
    EXPECT_EQ(faceletIndexAt(1, 0, 0, 0), -1);
}

TEST(PositionString, HomeAndTheLettersComeFromHomeColours)
{
    CubeModel model;
    EXPECT_EQ(writePositionString(model.POLY0), Home);
    // A mark changes the colour shown, not the string.
    model.POLY0[3].colour = 1;
    EXPECT_EQ(writePositionString(model.POLY0), Home);
}

// A standard scramble (the 20-turn superflip) played by the turn engine and
// the facelets worked out by hand: every edge flipped in place.
TEST(PositionString, StandardScrambleGivesTheHandCheckedFacelets)
{
    CubeModel model;
    play(model, "U R2 F B R B2 R U2 L B2 R U' D' R2 F R' L B2 U2 F2");
    const QString superflip = "UBULURUFU RURFRBRDR FUFLFRFDF DFDLDRDBD LULBLFLDL BUBRBLBDB";
    EXPECT_EQ(writePositionString(model.POLY0), QString(superflip).remove(u' '));

    const PositionCheck check = readPositionString(superflip);
    ASSERT_TRUE(check.ok()) << qPrintable(positionProblemText(check.problem));
    FullCube fromModel;
    ASSERT_TRUE(fullCubeFromModel(model.POLY0, fromModel));
    EXPECT_EQ(check.state, fromModel);

    CubeModel checker;
    play(checker, "M2 E2 S2");
    EXPECT_EQ(writePositionString(checker.POLY0),
              "UDUDUDUDURLRLRLRLRFBFBFBFBFDUDUDUDUDLRLRLRLRLBFBFBFBFB");
}

// Copy then Paste: the same cubies relative to the centres, with the centres
// back home; the installed model has the geometry of the turned one.
TEST(PositionString, CopyAndPasteGiveTheSamePosition)
{
    CubeModel turned;
    play(turned, "R U2 D' B M' E S2 F' L2 u x' Rw y2 D z");
    const QString s = writePositionString(turned.POLY0);
    const PositionCheck check = readPositionString(s);
    ASSERT_TRUE(check.ok()) << qPrintable(positionProblemText(check.problem));
    FullCube original;
    ASSERT_TRUE(fullCubeFromModel(turned.POLY0, original));
    EXPECT_EQ(check.state.cube, original.cube);
    EXPECT_EQ(check.state.frame, 0);

    CubeModel installed;
    installPosition(installed, check.state);
    EXPECT_EQ(writePositionString(installed.POLY0), s);

    // A position reached without whole-cube turns installs exactly as turned,
    // vertices included.
    CubeModel direct;
    play(direct, "R U2 D' B F' L2");
    const PositionCheck again = readPositionString(writePositionString(direct.POLY0));
    ASSERT_TRUE(again.ok());
    installPosition(installed, again.state);
    for (int p = 1; p <= PolygonCount; ++p)
        if (direct.POLY0[p].isFacelet()) {
            EXPECT_EQ(installed.POLY0[p].x, direct.POLY0[p].x) << p;
            EXPECT_EQ(installed.POLY0[p].y, direct.POLY0[p].y) << p;
            EXPECT_EQ(installed.POLY0[p].z, direct.POLY0[p].z) << p;
            EXPECT_EQ(installed.POLY0[p].dir, direct.POLY0[p].dir) << p;
        }
    // The spin of a centre is no part of a position: centres install home.
    for (int v = 1; v <= VertexCount; ++v) {
        const int n = (v - 1) / 8;
        const int x = n / 9 - 1, y = (n / 3) % 3 - 1, z = n % 3 - 1;
        if (std::abs(x) + std::abs(y) + std::abs(z) < 2)
            continue;
        EXPECT_NEAR(installed.COOR0[v].x, direct.COOR0[v].x, 1e-9) << v;
        EXPECT_NEAR(installed.COOR0[v].y, direct.COOR0[v].y, 1e-9) << v;
        EXPECT_NEAR(installed.COOR0[v].z, direct.COOR0[v].z, 1e-9) << v;
        EXPECT_EQ(installed.COOR0[v].ridge, direct.COOR0[v].ridge) << v;
    }
}

TEST(PositionString, RandomPositionsRoundTrip)
{
    uint64_t seed = 20;
    for (int n = 0; n < 200; ++n) {
        FullCube state = randomFullCube(seed);
        state.frame = 0;
        CubeModel model;
        installPosition(model, state);
        const PositionCheck check = readPositionString(writePositionString(model.POLY0));
        ASSERT_TRUE(check.ok()) << qPrintable(positionProblemText(check.problem));
        EXPECT_EQ(check.state, state);
    }
}

TEST(PositionString, BlanksAndLowerCaseAreAccepted)
{
    EXPECT_TRUE(readPositionString(" uuuuuuuuu\nRRRRRRRRR FFFFFFFFF\tDDDDDDDDD LLLLLLLLL BBBBBBBBB\r\n").ok());
}

TEST(PositionString, EveryRefusalSaysWhatIsWrong)
{
    using K = PositionProblem::Kind;
    struct Case {
        QString text;
        K kind;
        QString message;    // the Japanese source text
        int outlined;       // facelets outlined
    };
    const Case cases[] = {
        {"UUU", K::WrongLength, "局面の文字列は54文字です（この文字列は3文字です）。", 0},
        {Home + "U", K::WrongLength, "局面の文字列は54文字です（この文字列は55文字です）。", 0},
        {with(Home, {{"R3", 'X'}}), K::NotAFace, "12文字目の「X」は面の文字 U R F D L B のどれでもありません。", 0},
        {with(Home, {{"U1", 'R'}}), K::ColourCount, "U が8個あります（どの色も9個です）。", 0},
        {with(Home, {{"U5", 'F'}, {"F5", 'U'}}), K::Centres,
         "中心 U5 R5 F5 D5 L5 B5 は U R F D L B でなければなりません（FRUDLB です）。", 0},
        // Two facelets of one corner swapped: its mirror image.
        {with(Home, {{"U9", 'F'}, {"F3", 'U'}}), K::NoSuchCorner, "U9 R1 F3 のｺｰﾅｰ（FRU）は存在しません。", 3},
        // U and D on one edge, F twice on another.
        {with(Home, {{"F2", 'D'}, {"D2", 'F'}}), K::NoSuchEdge, "F8 D2 のｴｯｼﾞ（FF）は存在しません。", 4},
        // DFR shows UFR turned, UBL shows DBL turned.
        {with(Home, {{"D3", 'U'}, {"F9", 'R'}, {"R7", 'F'}, {"U1", 'D'}, {"L1", 'B'}, {"B3", 'L'}}),
         K::SameCubieTwice, "同じｷｭｰﾋﾞｰ（DLB）が D7 L7 B9 と U1 L1 B3 にあります。", 12},
        {with(Home, {{"U9", 'F'}, {"R1", 'U'}, {"F3", 'R'}}), K::TwistedCorner,
         "ｺｰﾅｰが1つねじれています（ｺｰﾅｰの向きの合計が3の倍数ではありません）。", 0},
        {with(Home, {{"U8", 'F'}, {"F2", 'U'}}), K::FlippedEdge,
         "ｴｯｼﾞが1つ裏返っています（ｴｯｼﾞの向きの合計が奇数です）。", 0},
        {with(Home, {{"F2", 'R'}, {"R2", 'F'}}), K::Parity,
         "2つのﾋﾟｰｽが入れ替わっています（ｺｰﾅｰとｴｯｼﾞの並びの偶奇が合いません）。", 0},
    };
    for (const Case &c : cases) {
        const PositionCheck check = readPositionString(c.text);
        EXPECT_EQ(check.problem.kind, c.kind) << qPrintable(c.text);
        EXPECT_EQ(positionProblemText(check.problem), c.message) << qPrintable(c.text);
        EXPECT_EQ(int(check.outline.size()), c.outlined) << qPrintable(c.text);
    }

    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTranslator english;
    ASSERT_TRUE(english.load(QStringLiteral(":/varnex/i18n/varnex_en.qm")));
    QCoreApplication::installTranslator(&english);
    const QString text = positionProblemText(readPositionString(with(Home, {{"U9", 'F'}, {"F3", 'U'}})).problem);
    QCoreApplication::removeTranslator(&english);
    EXPECT_EQ(text, QStringLiteral("The corner at U9 R1 F3, coloured FRU, does not exist."));
}

// Painting: unknown facelets (0) among known ones.
FaceletColours colours(const QString &s)
{
    FaceletColours c{};
    for (int i = 0; i < FaceletCount; ++i)
        c[i] = int8_t(s[i] == u'.' ? 0 : faceOfLetter(s[i]));
    return c;
}

TEST(Painting, OneMatchIsFilledIn)
{
    CubeModel model;
    play(model, "R U F' D2 L B'");
    const QString s = writePositionString(model.POLY0);
    // Twelve unknown: all of the UF edge and the UFR corner, and one facelet
    // of each other corner.
    QString painted = with(s, {{"U8", '.'}, {"F2", '.'}, {"U9", '.'}, {"R1", '.'}, {"F3", '.'}});
    int unknown = 5;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2)
            for (int z = -1; z <= 1; z += 2)
                if (x + y + z != 3) {
                    painted[faceletIndexAt(x > 0 ? 2 : 4, x, y, z)] = u'.';
                    ++unknown;
                }
    ASSERT_EQ(unknown, 12);
    const PositionCheck check = checkFacelets(colours(painted));
    EXPECT_TRUE(check.ok()) << qPrintable(positionProblemText(check.problem));
    EXPECT_TRUE(check.filled);
    EXPECT_EQ(check.unknown, 12);
    EXPECT_EQ(positionString(check.colours), s);
    FullCube fromModel;
    ASSERT_TRUE(fullCubeFromModel(model.POLY0, fromModel));
    EXPECT_EQ(check.state, fromModel);
}

TEST(Painting, SeveralMatchesOrTooManyUnknownLeaveItOpen)
{
    // Both facelets of UF and UR unknown: in place, or both flipped.
    const QString two = with(Home, {{"U8", '.'}, {"F2", '.'}, {"U6", '.'}, {"R2", '.'}});
    PositionCheck check = checkFacelets(colours(two));
    EXPECT_EQ(check.problem.kind, PositionProblem::Kind::Unknown);
    EXPECT_EQ(check.problem.matches, 2);
    EXPECT_EQ(positionProblemText(check.problem), "4枚の色が未定です（当てはまる局面は2通りです）。");
    EXPECT_FALSE(check.filled);

    QString many = Home;
    for (int i = 0; i < 15; ++i)
        if (i != 4 && i != 13)
            many[i] = u'.';
    check = checkFacelets(colours(many));
    EXPECT_EQ(check.problem.kind, PositionProblem::Kind::Unknown);
    EXPECT_EQ(check.problem.matches, -1);
    EXPECT_EQ(positionProblemText(check.problem), "13枚の色が未定です。");
}

TEST(Painting, RefusalsAndOutlines)
{
    // A twisted corner with only edge facelets unknown: nothing fits.
    const QString twisted = with(Home, {{"U9", 'F'}, {"R1", 'U'}, {"F3", 'R'}, {"U2", '.'}, {"B2", '.'}});
    EXPECT_EQ(checkFacelets(colours(twisted)).problem.kind, PositionProblem::Kind::NoMatch);

    // Known colours no cubie has, beside unknown ones: outlined at once.
    const QString bad = with(Home, {{"F2", 'D'}, {"D2", '.'}});
    PositionCheck check = checkFacelets(colours(bad));
    EXPECT_EQ(check.problem.kind, PositionProblem::Kind::NoSuchEdge);
    EXPECT_EQ(check.outline, (std::vector<int>{7, 19}));

    // Two places whose known colours leave the same cubie.
    const QString twice = with(Home, {{"D3", 'U'}, {"F9", 'R'}, {"R7", '.'}, {"U1", '.'}});
    check = checkFacelets(colours(twice));
    EXPECT_EQ(check.problem.kind, PositionProblem::Kind::SameCubieTwice);
    EXPECT_EQ(check.outline.size(), 6u);

    // An unknown centre is taken as home; a wrong one is refused.
    EXPECT_TRUE(checkFacelets(colours(with(Home, {{"F5", '.'}}))).ok());
    EXPECT_EQ(checkFacelets(colours(with(Home, {{"F5", 'B'}, {"B5", '.'}}))).problem.kind,
              PositionProblem::Kind::Centres);
    // More than nine of a colour.
    EXPECT_EQ(checkFacelets(colours(with(Home, {{"R2", 'U'}}))).problem.kind, PositionProblem::Kind::ColourCount);
}

} // namespace
} // namespace varnex

namespace varnex {
namespace {

// Set as scramble: the turns applied at once leave every polygon where the
// turn engine leaves it, centres and inner faces included, and the vertices
// turned as the animation turns them (without its rounding drift).
TEST(InstallTurns, SameAsTheTurnEngine)
{
    const NotationRead r = readNotation("(R U2 D' B M' E S2 F' L2 u x' Rw y2 D z)3 (S' r)5");
    ASSERT_FALSE(r.error);
    CubeModel engine, installed;
    installed.POLY0[7].colour = 1;   // a mark is reset with the rest
    for (const TurnTriple &t : r.turns) {
        rotation2set(engine, t.axis, t.layer, t.direction, 90);
        rotationset(engine, t.axis, t.layer, t.direction, 90);
    }
    installTurns(installed, r.turns);
    for (int p = 1; p <= PolygonCount; ++p) {
        const PolygonRow &a = installed.POLY0[p], &b = engine.POLY0[p];
        EXPECT_EQ(std::tie(a.x, a.y, a.z, a.dir, a.colour), std::tie(b.x, b.y, b.z, b.dir, b.colour)) << p;
    }
    for (int v = 1; v <= VertexCount; ++v) {
        EXPECT_NEAR(installed.COOR0[v].x, engine.COOR0[v].x, 1e-6) << v;
        EXPECT_NEAR(installed.COOR0[v].y, engine.COOR0[v].y, 1e-6) << v;
        EXPECT_NEAR(installed.COOR0[v].z, engine.COOR0[v].z, 1e-6) << v;
    }
}

} // namespace
} // namespace varnex
