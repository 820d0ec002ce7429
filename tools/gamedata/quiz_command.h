#pragma once
// The quiz subcommand of gamedata: the questions a lesson would draw from a data tree's question
// file and system file, with their keys, and the lines of the file it cannot take as they are.
// The status code, or -1 when argv is not the quiz command (2 for wrong arguments).
int RunQuizCommand(int argc, char** argv);
// Its usage line.
const char* QuizUsage();
