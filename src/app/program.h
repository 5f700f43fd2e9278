// The program as main runs it: the application object, the PDF export of the
// report engine, the main window and the event loop. The start-up benchmark
// runs the same code and ends it at the window's first painted frame.
#pragma once

enum class ProgramRun { UntilQuit, UntilFirstPaint };

int runProgram(int& argc, char** argv, ProgramRun run = ProgramRun::UntilQuit);
