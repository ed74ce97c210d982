// The questionnaires' installer, called by the program's entry after the main data
// module exists: the main window's questionnaire editor and record-group sheets.
#pragma once

void LigaQuestionarios();
