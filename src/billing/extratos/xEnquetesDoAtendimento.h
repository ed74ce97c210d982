// One opinion survey asked of a patient in the questionnaire dialog of `dono` (made once
// per owner): the question, the answers offered and the attendance date the answer refers
// to. True when it was answered and stored.
#pragma once

#include <QDate>
#include <QStringList>

class QWidget;

bool PerguntaQuestionario(QWidget& dono, int enquete, int codigopac, const QString& pergunta,
                          const QStringList& respostas, const QDate& dataAtendimento);
