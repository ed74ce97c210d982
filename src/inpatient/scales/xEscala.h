// What every clinical scale form shares: one scoring per row of PROTOCOLOSMEDICOS,
// told apart by TIPO; the list of earlier scorings of the attendance (or of the patient),
// newest first; include, change, delete, confirm and cancel with their stamps; the
// entry page with the scale's items; and, for some scales, a chart of the results.
//
// A scale is a small class that describes its items, its score and its class text;
// the protocol is here. The opener creates the form once, sets CodigoCPS (or CodigoPAC)
// and AvaliacaoEnf and calls Mostra() every time.
#pragma once

#include <QDialog>
#include <QList>
#include <functional>

#include "inpatient/scales/xProtocoloEscala.h"
#include "platform/db/FieldType.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace db {
class DataSet;
class DataSource;
class Database;
class Field;
class Transaction;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBGrid;
class DBRadioGroup;
class DBText;
class EntryForm;
class SeriesChart;
}  // namespace ui

struct OpcaoEscala {
    QString legenda;
    int valor;
};

struct ItemEscala {
    QString nome;       // the radio group's object name
    QString titulo;     // its band; also the name in the required-field refusal
    QString coluna;     // OPCAO01 ...
    QList<OpcaoEscala> opcoes;
};

// An item's required field on the dataset (declared there unless it already is) and
// its radio group bound to it: an unanswered item is refused by its caption.
ui::DBRadioGroup* CriaItemEscala(const ItemEscala& item, db::DataSet& dados, db::DataSource& fonte, QWidget* pai);

// A checklist box stored 1 when ticked and 0 when not, on its column of the dataset
// (declared there unless it already is); its object name is the column.
ui::DBCheckBox* CriaCaixaEscala(const QString& legenda, const QString& coluna, db::DataSet& dados, db::DataSource& fonte,
                                QWidget* pai, db::FieldType tipo = db::FieldType::Integer);

class TEscala : public QDialog, public ProtocoloEscala {
    Q_OBJECT
public:
    // The scale's code, its window caption and the title band of its entry page.
    TEscala(int tipo, const QString& caption, const QString& titulo, QWidget* parent = nullptr,
            db::Database* banco = nullptr, db::Transaction* transacao = nullptr);
    ~TEscala() override;

    int CodigoCPS = 0;
    int CodigoPAC = 0;
    int AvaliacaoEnf = 0;

    // The opening steps, then the form modally; without attendance and patient the
    // refusal and no form (QDialog::Rejected).
    int Mostra();
    // The opening steps alone; false when there is nobody to score.
    bool Abre();

    const int Tipo;
    db::DataSet* ProtocolosMedicos;
    db::DataSource* XProtocolosMedicos;
    QWidget* TabSheet3 = nullptr;   // the chart, for the scales that have one
    QLabel* Titulo;              // the entry page's title band
    ui::DBText* Resultado;       // "Resultado: " and the score
    QList<ui::DBRadioGroup*> Itens;
    ui::SeriesChart* Grafico = nullptr;

    // The value chosen in an item, empty when unanswered.
    static std::optional<int> ValorItem(const db::Field& campo);

protected:
    enum class Pontuacao {
        Escolha,        // the one item is the score (RESULTADO itself)
        Soma,           // items added as whole numbers, at Confirmar
        SomaAnulavel,   // items added just before storing; empty when one is empty
        SomaAoClicar,   // as Soma, also on every click while editing
    };
    // The items of the entry page, in order; `focado` is the item the focus goes to.
    void DefineItens(const QList<ItemEscala>& itens, Pontuacao pontuacao, int focado = 0, int colunas = 1);
    // The score rule and first focused item of a scale whose items are not radio groups.
    void DefinePontuacao(Pontuacao pontuacao, int focado = 0)
    {
        pontuacao_ = pontuacao;
        focado_ = focado;
    }
    // A calculated class text of every row read.
    void DefineClasse(const QString& campo, int tamanho, const QString& rotulo,
                      std::function<QString(db::DataSet&)> texto);
    // The list's columns after "Data/Hora".
    void DefineColunas(const QStringList& campos);
    // Rows of odd record number in light blue, as the NIX, Maddox and Morse lists show them.
    void PintaLinhasImpares();
    // The chart page with its title.
    void DefineGrafico(const QString& pagina, const QString& titulo);
    // Where the entry page goes after a cancel: back to the list, hiding the page.
    bool cancelaMostraLista = true;
    // The entry page stays a tab at rest instead of appearing only while scoring.
    bool cadastroVisivel = false;
    // The checklists keep the page the user is on when the state changes.
    bool paginaSegueEstado = true;
    bool ligaAvaliacao = true;

    // A step of the scale's own after the common fill of a new row.
    void AposInclusao(std::function<void(db::DataSet&)> passo);

    // The scale's score of the current row; Escolha scores need none.
    virtual void CalculaResultado();
    QVBoxLayout* layoutCadastro() const { return cadastro_; }

private:
    void ConfiguraDados(db::Database* banco, db::Transaction* transacao);
    void MontaTela(const QString& titulo);
    void NovoRegistro(db::DataSet& ds);
    void Alteracao(db::DataSet& ds);
    void AntesDeGravar(db::DataSet& ds);
    void EstadoMudou();
    void MostraCadastro(bool visivel);
    void FocaItem();
    void AtualizaGrafico();

    QVBoxLayout* cadastro_ = nullptr;
    QScrollArea* rolagemItens_ = nullptr;
    Pontuacao pontuacao_ = Pontuacao::Escolha;
    int focado_ = 0;
    QList<std::pair<QString, std::function<QString(db::DataSet&)>>> classes_;
};
