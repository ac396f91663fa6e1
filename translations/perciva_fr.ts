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
    <name>VirtualMachine</name>
    <message>
        <source>Could not open device %1
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>perciva::PortSettingsDialog</name>
    <message>
        <source>Serial port settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The serial device of the machine: type its path, or choose a USB adapter (listed first), a built-in port, or the virtual machine, which starts the machine simulator in a window of its own</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Baud rate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed of the line in bits per second; the machine uses 115200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Da&amp;ta bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data bits in each character; the machine uses 8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop bits after each character; the machine uses 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Parity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity bit of each character; the machine uses none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hardware (RTS/CTS)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Software (XON/XOFF)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Flow control</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How the machine stops the line while it cannot take more; the machine uses hardware (RTS/CTS)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>perciva::QtDialogs</name>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abort</source>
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
    <message>
        <source>Send it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SLICER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CONTROL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichiers slicer TVX (*.tavex)|*.tavex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEW FILE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOAD</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EXECUTE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TROU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>NEW</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PICK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DRAW A CIRCLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DELETE CIRCLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ORIGIN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Control interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>READY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O/I</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Waiting for task end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop waiting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave the waiting state without an answer from the machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TESTS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FILL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL AREA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SIMPLE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CALLIBRAGE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CALLIBRAGE POINTE</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>START</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOAD stopped</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing sent: no file chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing sent: %1 is not a job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (not a job file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing sent: not connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopped: %1 of %2 lines of %3 sent%4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sent %1 lines of %2%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a job file saved by SAVE: it has %2 %3, and %4.

The machine takes every line it is sent as a command. Send it all the same?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[%1 older lines dropped: the log keeps the last %2 lines]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: nothing was sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At the edge of the plate: nothing was sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At the edge of the plate and not connected: nothing was sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Starting the virtual machine…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual machine ready: %1, tool at X %2, Y %3, Z %4 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DISCONNECT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Virtual machine not started: another device was chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not connected: the virtual machine was stopped before it started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; O/I was pressed while it started: press O/I twice to send what it shows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>perciva::accessibility</name>
    <message>
        <source>Tabs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>INIT, SLICER, LOG and CONTROL; Ctrl+Tab shows the next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set every value back to 0 and the work area to the whole plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the job to a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load a job from a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>End the program without saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send every line of a saved job file to the machine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle X (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left edge of the circle&apos;s box from the work area&apos;s left edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle Y (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top edge of the circle&apos;s box from the work area&apos;s top edge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle width X2 (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle height Y2 (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle depth Z (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick a hole&apos;s two corners on the plate with the mouse, then type its depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the circle row and pick its box on the plate with the mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the circle row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loaded job file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lines of the last job file loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the user guide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logo: opens the user guide that comes with the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LOG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What the machine sends</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog Y -5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up 5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog Y +5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down 5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog X -5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move left 5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog X +5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move right 5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog Z +5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the tool up 5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog Z -5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the tool down 5 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressed down sends on, released sends off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wipe the jog trace and set the position back to 0, 0, 40</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jog trace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every jog since the last wipe, 2 pixels per mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position X (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Y (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position Z (mm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On or off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>True after O/I was pressed down, False after it was released</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text for the TEXT test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start the chosen test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect to the machine, or disconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the job to the file test.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load the job from the file test.txt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the program&apos;s web page</source>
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
<context>
    <name>perciva::machine::VirtualMachine</name>
    <message>
        <source>The machine simulator %1 did not name its serial line within %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The machine simulator %1 could not be started: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The machine simulator %1 ended (status %2) before it opened its serial line; what it said is on perciva&apos;s standard error.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The machine simulator %1 was found neither beside perciva (in %2) nor on the PATH: it comes with perciva, install it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The machine simulator %1 named no serial line: it said &quot;%2&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>perciva::sim::SimWindow</name>
    <message>
        <source>%1: at X %2, Y %3 from the work area&apos;s corner, %4 x %5 mm, depth %6 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Machine simulator - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial device: &lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plate 270 x 150 mm, drawn whole at the window&apos;s size. X grows to the right, Y downward; the tool starts at the top-left corner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tool at X %1 mm, Y %2 mm, Z %3 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ON</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test program: %1 (running)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test program: %1 (done)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test program: none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not understood: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job: none yet. EXECUTE in perciva sends one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job: receiving, %1 lines so far</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job: cannot be read. Reading stopped at line %1, &quot;%2&quot;: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Job: %1 lines, read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No hole and no circle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Work area: from X %1, Y %2 to X %3, Y %4 (%5 x %6 mm), plate Z %7 mm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hole %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
