// The one factory of the sheets built at run time from questionnaire definitions: the
// answer field of a question and its label and input inside the section's box, by the
// question's type letter. The main window's questionnaire sheets and the nursing history
// build their forms through it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QLabel;
class QScrollArea;
class QWidget;

namespace db {
class Database;
class DataSet;
class DataSource;
class Field;
class Transaction;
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
    int larguraColuna = 0;     // LARGURA as stored (0: none): the length of an "S" or "L" column

    QString coluna() const { return QStringLiteral("PERG_") + QString::number(id); }
};

// A section of a questionnaire: a child group of PRONTUARIO_GRUPO.
struct SecaoFicha {
    int id = 0;
    QString descricao;
};
// The sections under `grupo`, the highest GRUPO_ORDEM first (each new box goes on top).
std::vector<SecaoFicha> SecoesDaFicha(db::Database& banco, db::Transaction* transacao, int grupo);
// The questions of a section (PRONTUARIO_PERGUNTA) in their order.
std::vector<PerguntaFicha> PerguntasDaSecao(db::Database& banco, db::Transaction* transacao, int secao);
// The choices of an "R" or "L" question from `respostas` (its select takes :ID_PRONT_PERG),
// trimmed; none for the other types.
QStringList OpcoesDaPergunta(db::DataSet& respostas, const PerguntaFicha& pergunta);
// The column of a sheet's scroll area that holds the section boxes, made on first use.
QWidget* ConteudoDaFicha(QScrollArea* area);

// "S", "N", "I", "D", "H", "A", "T", "R", "L" or "C": the types a sheet has an answer for.
bool TipoPerguntaConhecido(const QString& tipo);

// The answer field of the question on the sheet's dataset (declared, the dataset closed);
// null for an unknown type. Text answers are as long as their generated columns ("S" its
// width or 120, "L" its width or 250), so that what the field takes the column holds.
db::Field* CriaCampoPergunta(db::DataSet& tabela, const PerguntaFicha& pergunta);

// The ten fixed fields of every answer table (INDICE, CODIGOCPS, the two audit stamps),
// with their labels; `origem` (the table) becomes their origin when given.
void CriaCamposBase(db::DataSet& tabela, const QString& origem = {});

// The statements of a sheet's dataset on a model's answer table, one entry per answer
// column as questions come (IncluiPerguntaSQL). The attendance and the key are
// parameters (:CODIGOCPS, :INDICE, :OLD_INDICE).
struct ComandosFicha {
    QString tabela;
    QStringList colunas;   // PERG_ columns, in question order

    void IncluiPerguntaSQL(const PerguntaFicha& pergunta) { colunas << pergunta.coluna(); }
    QStringList select() const;
    QStringList refresh() const;
    QStringList insert() const;   // INDICE is a placeholder the trigger replaces; RETURNING the key
    QStringList update() const;   // USER2, DATAUSER1, DATAUSER2, IP2, VERSAO2 and the answers
    QStringList remove() const;
    // Sets the five statements of `tabela`.
    void aplica(db::DataSet& dataset) const;
};

// A section's box and its header ("Grupo" + key, "iPanel" + number): bold black, the
// header sky blue, 25 high and 1600 wide, its caption " - " + the description. Expanded
// heights are kept by both (AlturaSecaoFicha).
struct CaixaSecaoFicha {
    QWidget* caixa = nullptr;
    QLabel* cabecalho = nullptr;
};
CaixaSecaoFicha CriaCaixaSecao(QWidget* pai, int grupo, const QString& descricao, int numero);
// Keeps the box's present height as its expanded height.
void GuardaAlturaSecao(const CaixaSecaoFicha& secao);
// Collapses the section (" + ", height 25) or expands it (" - ", the kept height).
void AlternaSecaoFicha(QWidget* cabecalho);
void RecolheSecaoFicha(QWidget* cabecalho);
extern const char* const AlturaSecaoFicha;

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
