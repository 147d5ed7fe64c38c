<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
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
    <name>Messages</name>
    <message>
        <source>内部ｴﾗｰ(%1)</source>
        <translation>internal error(%1)</translation>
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
</TS>
