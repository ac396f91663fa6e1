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
    <message>
        <source>Filename</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chose a filename for the file :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: press OK to fit it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: press OK to fit them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing saved: no folder chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1 (replaced the file that was there)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saved %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing loaded: no file chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 of %2: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded %1: not a whole job file, its text is in the loaded lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded %1: not a whole job file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>perciva::jobfile</name>
    <message>
        <source>%1 &quot;%2&quot;: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is %1, not a regular file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a named pipe (FIFO)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a character device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a block device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a socket</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a special file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to read file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>larger than %1 bytes, not a job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (its folder may not be written to, so the file was rewritten in place and may now be incomplete)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE failed part way: &quot;%1&quot; may now be incomplete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
