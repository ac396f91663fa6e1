<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>QLineEdit</name>
    <message>
        <source>&amp;Paste</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>perciva::TFrame2</name>
    <message>
        <source>Note: This pick will works only for the circular hole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hole 1 opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hole 2 opened</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to fit: no hole is open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 hole fitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 holes fitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The circle fitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 hole and the circle fitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 holes and the circle fitted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hole 2 closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hole 1 closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New job: every value 0, the work area the whole plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick point %1, %2 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Now you can pick 2 points on the area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Depth of the hole :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: This pick will works only for the second hole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: This pick will works only for the first hole</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X2 (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y2 (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No user guide was found beside the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the user guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program&apos;s web page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No web browser opened %1: it lies at %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
