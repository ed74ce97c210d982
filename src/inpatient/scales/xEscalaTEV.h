// What the two thromboembolism forms share: one assessment per row of their own table,
// risk items and contraindications ticked "S"/"N", the score and its prophylaxis conduct
// computed on every row read (never stored), the list of the attendance's assessments
// newest first, and include, change, delete, confirm and cancel with their stamps.
//
// The opener creates the form once, sets CodigoCPS, AvaliacaoEnf and xIdade (the
// patient's age today, which ticks the age boxes) and calls Mostra() every time. Each
// row is scored with the patient's age at its own DATAHORA.
#pragma once

#include <QDate>
#include <QDialog>
#include <QList>
#include <QMap>

#include "inpatient/scales/xProtocoloEscala.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBGrid;
class DBMemo;
class DBText;
class EntryForm;
}  // namespace ui

struct PontuacaoTEV;

// One check box of the entry page; an empty column is the age box of its band.
struct FatorTEV {
    int pontos;
    const char* legenda;
    const char* coluna;
};

class TEscalaTEV : public QDialog, public ProtocoloEscala {
    Q_OBJECT
public:
    int CodigoCPS = 0;
    int CodigoPAC = 0;
    int AvaliacaoEnf = 0;
    int xIdade = 0;

    // The opening steps, then the form modally; without a patient the refusal and no form.
    int Mostra();
    // The opening steps alone; false when there is nobody to assess.
    bool Abre();

    db::DataSet* Tev;
    db::DataSource* XTev;
    ui::DBMemo* Conduta;           // the conduct of the current row, on the list
    ui::DBMemo* CondutaCadastro;   // the same on the entry page
    QLabel* ContraIndicacao;       // "Verificar contra-indicação na avaliação de risco"
    QLabel* Aviso;                 // the fixed red notice
    ui::DBText* Resultado;
    QMap<QString, ui::DBCheckBox*> Itens;   // items and contraindications by column
    QList<QCheckBox*> Idades;               // the age boxes, top band first

protected:
    TEscalaTEV(const QString& tabela, const QString& caption, const QString& titulo, int tamanhoDescricao,
               const QList<FatorTEV>& fatores, QWidget* parent, db::Database* banco, db::Transaction* transacao);
    ~TEscalaTEV() override;

    // The scale's score of a row, for the patient's age then.
    virtual PontuacaoTEV Pontua(db::DataSet& ds, int idade) const = 0;
    // The conduct text of a score.
    virtual QString Descricao(int resultado) const = 0;
    // Ticks the age boxes from xIdade.
    virtual void MarcaIdades() = 0;
    // Whether a column of the row holds "S", as the scores read their items.
    static bool Marcado(db::DataSet& ds, const char* coluna);

private:
    void ConfiguraDados(const QString& tabela, int tamanhoDescricao, db::Database* banco, db::Transaction* transacao);
    void MontaTela(const QString& titulo, const QList<FatorTEV>& fatores);
    QWidget* PainelContraIndicacoes(QWidget* pai);
    void NovoRegistro(db::DataSet& ds);
    void Calcula(db::DataSet& ds);
    void EstadoMudou();
    void MostraCadastro(bool visivel);
    void AvaliaContraIndicacao();

    QDate nascimento_;
};
