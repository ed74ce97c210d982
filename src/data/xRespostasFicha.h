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

// How the groups are headed: the risk-classification sheets open with an empty line and
// put each group's name between lines of dashes; the emergency-unit summary gives the
// name alone on its line.
enum class EstiloRespostas { Tracos, Simples };

// The lines of the answers: the first group's heading (when the first answer is not
// blank), then the items. An item of more than 50 characters takes a line of its own,
// uncut; an item of 50 or fewer shares a line with the next answer of its group when that
// one is 50 or fewer too, each padded to 50 and joined by two blanks (an empty item, a
// check box answered "N", leaves the other alone on the line); before a longer one or a
// new group it stands alone (padded, except before a longer one in the simple style). A
// new group is headed before its first item. Blank answers give nothing.
QStringList RespostasEmDuasColunas(const QList<RespostaFicha>& respostas,
                                   EstiloRespostas estilo = EstiloRespostas::Tracos);
