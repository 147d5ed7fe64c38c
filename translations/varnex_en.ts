<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>FrmCube</name>
    <message>
        <source>ｽﾃｯﾌﾟﾓｰﾄﾞで一時停止中
Shift/Ctrl/Alt+ｸﾘｯｸ: 次の1手
Esc: ここで終了&#x3000;f: ｽﾃｯﾌﾟﾓｰﾄﾞ解除</source>
        <translation>Paused in step mode
Shift, Ctrl or Alt + click: next turn
Esc: stop here   f: step mode off</translation>
    </message>
    <message>
        <source>Colours</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Colour-blind safe</source>
        <translation>Colour-blind safe</translation>
    </message>
    <message>
        <source>Custom…</source>
        <translation>Custom…</translation>
    </message>
    <message>
        <source>Face letters</source>
        <translation>Face letters</translation>
    </message>
    <message>
        <source>None</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Centres</source>
        <translation>Centres</translation>
    </message>
    <message>
        <source>Every facelet</source>
        <translation>Every facelet</translation>
    </message>
    <message>
        <source>Keyboard turns</source>
        <translation>Keyboard turns</translation>
    </message>
    <message>
        <source>Keys…</source>
        <translation>Keys…</translation>
    </message>
    <message>
        <source>history full (%1)</source>
        <translation>history full (%1)</translation>
    </message>
</context>
<context>
    <name>FrmCustomColours</name>
    <message>
        <source>the first mark</source>
        <translation>the first mark</translation>
    </message>
    <message>
        <source>the second mark</source>
        <translation>the second mark</translation>
    </message>
    <message>
        <source>the other marks</source>
        <translation>the other marks</translation>
    </message>
    <message>
        <source>the pick outline</source>
        <translation>the pick outline</translation>
    </message>
    <message>
        <source>the inner grey</source>
        <translation>the inner grey</translation>
    </message>
    <message>
        <source>the lines</source>
        <translation>the lines</translation>
    </message>
    <message>
        <source>Custom colours</source>
        <translation>Custom colours</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>%1 and %2 are too alike: %3 apart, at least %4 are needed (CIEDE2000).</source>
        <translation>%1 and %2 are too alike: %3 apart, at least %4 are needed (CIEDE2000).</translation>
    </message>
</context>
<context>
    <name>FrmInport</name>
    <message>
        <source>ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞから貼り付け</source>
        <translation>Double-click to paste from the clipboard</translation>
    </message>
    <message>
        <source>ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ</source>
        <translation>Double-click to copy to the clipboard</translation>
    </message>
    <message>
        <source>the turns cannot be checked now<byte value="xd"/>
(a turn, a shuffle, a search or a playback is running; check again when it has ended)</source>
        <translation>the turns cannot be checked now<byte value="xd"/>
(a turn, a shuffle, a search or a playback is running; check again when it has ended)</translation>
    </message>
</context>
<context>
    <name>FrmKeys</name>
    <message>
        <source>(none)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Click a turn, then press its key. Esc: keep the key. Backspace: no key.</source>
        <translation>Click a turn, then press its key. Esc: keep the key. Backspace: no key.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Press the key of %1.</source>
        <translation>Press the key of %1.</translation>
    </message>
    <message>
        <source>Keys with Ctrl, Alt or on the keypad cannot turn.</source>
        <translation>Keys with Ctrl, Alt or on the keypad cannot turn.</translation>
    </message>
    <message>
        <source>%1 cannot turn.</source>
        <translation>%1 cannot turn.</translation>
    </message>
    <message>
        <source>%1 already turns %2.</source>
        <translation>%1 already turns %2.</translation>
    </message>
</context>
<context>
    <name>FrmNotation</name>
    <message>
        <source>例: R U R&apos; U&apos;  (R U R&apos; U&apos;)3  M2 E2 S2  x y z
// の後は行末までｺﾒﾝﾄ</source>
        <translation>e.g. R U R&apos; U&apos;  (R U R&apos; U&apos;)3  M2 E2 S2  x y z
// starts a comment to the end of the line</translation>
    </message>
</context>
<context>
    <name>FrmSolution</name>
    <message>
        <source>ﾀﾞﾌﾞﾙｸﾘｯｸでｸﾘｯﾌﾟﾎﾞｰﾄﾞへｺﾋﾟｰ</source>
        <translation>Double-click to copy to the clipboard</translation>
    </message>
</context>
<context>
    <name>FrmTask</name>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MacroCommands</name>
    <message>
        <source>history full (%1)<byte value="xd"/>
(turns=%2)<byte value="xd"/>
(room=%3)</source>
        <translation>history full (%1)<byte value="xd"/>
(turns=%2)<byte value="xd"/>
(room=%3)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>内部ｴﾗｰ(%1)</source>
        <translation>internal error(%1)</translation>
    </message>
</context>
<context>
    <name>Notation</name>
    <message>
        <source>%1行%2列の「%3」は回転記号ではありません。</source>
        <translation>Line %1, column %2: &quot;%3&quot; is not a turn of the notation.</translation>
    </message>
    <message>
        <source>%1行%2列の「%3」: 回数は 2, 3, &apos; (2&apos;, 3&apos;) のどれかです。</source>
        <translation>Line %1, column %2: &quot;%3&quot;: the amount must be 2, 3 or &apos; (2&apos;, 3&apos;).</translation>
    </message>
    <message>
        <source>%1行%2列の「%3」の前に回転記号がありません。</source>
        <translation>Line %1, column %2: &quot;%3&quot; follows no turn.</translation>
    </message>
    <message>
        <source>%1行%2列の「%3」に対応する「(」がありません。</source>
        <translation>Line %1, column %2: &quot;%3&quot; closes no &quot;(&quot;.</translation>
    </message>
    <message>
        <source>%1行%2列の「%3」が閉じられていません。</source>
        <translation>Line %1, column %2: &quot;%3&quot; is never closed.</translation>
    </message>
    <message>
        <source>%1行%2列の「%3」: 括弧の入れ子は8段までです。</source>
        <translation>Line %1, column %2: &quot;%3&quot;: groups nest at most 8 deep.</translation>
    </message>
    <message>
        <source>%1行%2列の「%3」: 繰り返し回数は1から99までです。</source>
        <translation>Line %1, column %2: &quot;%3&quot;: a group repeats 1 to 99 times.</translation>
    </message>
    <message>
        <source>%1行%2列の「%3」で手順が100000ﾀｰﾝを超えます。</source>
        <translation>Line %1, column %2: at &quot;%3&quot; the sequence grows beyond 100000 turns.</translation>
    </message>
</context>
<context>
    <name>Position</name>
    <message>
        <source>局面の文字列は54文字です（この文字列は%1文字です）。</source>
        <translation>A position string has 54 letters; this one has %1.</translation>
    </message>
    <message>
        <source>%1文字目の「%2」は面の文字 U R F D L B のどれでもありません。</source>
        <translation>Letter %1, &quot;%2&quot;, is none of the face letters U R F D L B.</translation>
    </message>
    <message>
        <source>%1 が%2個あります（どの色も9個です）。</source>
        <translation>%1 appears %2 times; every colour appears 9 times.</translation>
    </message>
    <message>
        <source>中心 U5 R5 F5 D5 L5 B5 は U R F D L B でなければなりません（%1 です）。</source>
        <translation>The centres U5 R5 F5 D5 L5 B5 must read U R F D L B; they read %1.</translation>
    </message>
    <message>
        <source>%1 のｺｰﾅｰ（%2）は存在しません。</source>
        <translation>The corner at %1, coloured %2, does not exist.</translation>
    </message>
    <message>
        <source>%1 のｴｯｼﾞ（%2）は存在しません。</source>
        <translation>The edge at %1, coloured %2, does not exist.</translation>
    </message>
    <message>
        <source>同じｷｭｰﾋﾞｰ（%3）が %1 と %2 にあります。</source>
        <translation>The same cubie, %3, is at %1 and at %2.</translation>
    </message>
    <message>
        <source>ｺｰﾅｰが1つねじれています（ｺｰﾅｰの向きの合計が3の倍数ではありません）。</source>
        <translation>A corner is twisted (the corner twists do not add up to a multiple of three).</translation>
    </message>
    <message>
        <source>ｴｯｼﾞが1つ裏返っています（ｴｯｼﾞの向きの合計が奇数です）。</source>
        <translation>An edge is flipped (the edge flips add up to an odd number).</translation>
    </message>
    <message>
        <source>2つのﾋﾟｰｽが入れ替わっています（ｺｰﾅｰとｴｯｼﾞの並びの偶奇が合いません）。</source>
        <translation>Two pieces are swapped (the corners and the edges are permuted with different parities).</translation>
    </message>
    <message>
        <source>塗られた色に合う局面はありません。</source>
        <translation>No position fits the painted colours.</translation>
    </message>
    <message>
        <source>%1枚の色が未定です。</source>
        <translation>%1 facelets are still unknown.</translation>
    </message>
    <message>
        <source>%1枚の色が未定です（当てはまる局面は%2通りです）。</source>
        <translation>%1 facelets are still unknown (%2 positions fit).</translation>
    </message>
    <message>
        <source>未定の%1枚を埋めました（当てはまる局面は1通りだけです）。</source>
        <translation>Filled in the %1 unknown facelets (exactly one position fits).</translation>
    </message>
</context>
<context>
    <name>Renderer</name>
    <message>
        <source>ポリゴン数が不正です。</source>
        <translation>The number of polygons is invalid.</translation>
    </message>
    <message>
        <source>座標数が不正です。</source>
        <translation>The number of coordinates is invalid.</translation>
    </message>
    <message>
        <source>拡大縮小率が不正です。</source>
        <translation>The scale factor is invalid.</translation>
    </message>
    <message>
        <source>視点(z座標)が不正です。</source>
        <translation>The viewpoint (z coordinate) is invalid.</translation>
    </message>
</context>
<context>
    <name>ShuffleCommand</name>
    <message>
        <source>ｼｬｯﾌﾙ回数=%1</source>
        <translation>shuffles=%1</translation>
    </message>
</context>
<context>
    <name>SolverCommands</name>
    <message>
        <source>(the corner table needs %1 MB of free memory, only %2 MB are free: searched without it)</source>
        <translation>(the corner table needs %1 MB of free memory, only %2 MB are free: searched without it)</translation>
    </message>
    <message>
        <source>proving %1 · %2 M nodes/s · best %3</source>
        <translation>proving %1 · %2 M nodes/s · best %3</translation>
    </message>
</context>
</TS>
