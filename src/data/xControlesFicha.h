// The one factory of the sheets built at run time from questionnaire definitions: the
// answer field of a question and its label and input inside the section's box, by the
// question's type letter. The main window's questionnaire sheets and the nursing history
// build their forms through it.
#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

// A question as the builders read it, with the defaults for the layout columns left null.
struct PerguntaFicha {
    int id = 0;
    QString tipo;              // PRONT_PERG_TIPO
    QString descricao;         // PRONT_PERG_DESCRICAO
    int esquerdo = 1;
    int topo = 1;
    int largura = 120;
    int altura = 180;
    bool obrigatorio = false;  // OBRIGATORIO "S"

    QString coluna() const { return QStringLiteral("PERG_") + QString::number(id); }
};

// "S", "N", "I", "D", "H", "A", "T", "R", "L" or "C": the types a sheet has an answer for.
bool TipoPerguntaConhecido(const QString& tipo);

// The answer field of the question on the sheet's dataset (declared, the dataset closed);
// null for an unknown type.
db::Field* CriaCampoPergunta(db::DataSet& tabela, const PerguntaFicha& pergunta);

// The label ("Label_" + key; none for a radio group, whose caption is the question) and
// the input ("Compo_" + key) of a question, placed inside `caixa` and bound to its field
// through `fonte`; the box grows to hold them. `opcoes` are the texts of a radio group
// ("R": option k stores 2k - 1) or of a drop-down list ("L", after an empty item).
struct ControlesPergunta {
    QLabel* rotulo = nullptr;
    QWidget* entrada = nullptr;
};
ControlesPergunta CriaControlesPergunta(QWidget* caixa, const PerguntaFicha& pergunta, db::DataSource& fonte,
                                        const QStringList& opcoes = {});
