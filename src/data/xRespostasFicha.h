// The questionnaire answers of an attendance as the emergency sheets print them: one
// item per answer, in two columns of 50 characters within a group, each group headed by
// its name between lines of dashes. One routine for every sheet that prints answers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct RespostaFicha {
    QString grupo;      // the group's name
    QString tipo;       // the question's type: "C" a check box
    QString pergunta;
    QString resposta;
};

// The item of an answer: a check box's question alone (nothing when answered "N" or
// "Não"), any other question with ": " and the answer.
QString ItemRespostaFicha(const RespostaFicha& resposta);

// The lines of the answers: an empty line, the first group's name and dashes (when the
// first answer is not blank), then the items. An item of more than 50 characters takes
// a line of its own, uncut; two of 50 or fewer of one group share a line, each padded to
// 50 and joined by two blanks; a new group breaks the pairing and is headed by dashes,
// its name and dashes again. Blank answers give nothing.
QStringList RespostasEmDuasColunas(const QList<RespostaFicha>& respostas);
