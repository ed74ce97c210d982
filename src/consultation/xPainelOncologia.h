// The desk's oncology tab: first and subsequent oncology consultations of the attendance
// (CPSONCO), the patient's oncology prescriptions and the chemotherapy and pre-medication
// items of the chosen one (CPSONCOITENS).
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

class QPushButton;
class QTabWidget;
class QLabel;
class TDados;

namespace ui {
class DBGrid;
}

class TPainelOncologia : public QWidget {
    Q_OBJECT
public:
    // The consultations follow the attendance of `atendimento` (the desk's xCPS1).
    TPainelOncologia(TDados& dados, db::DataSource* atendimento, QWidget* parent = nullptr);

    db::DataSet *CPSONCO = nullptr, *prescquimio = nullptr, *CPSOncoItens = nullptr;
    db::DataSource *xCPSOnco = nullptr, *xprescquimio = nullptr, *xCpsOncoItens = nullptr;
    QTabWidget* PageControl9 = nullptr;
    QWidget *TabSheet16 = nullptr, *TabSheet17 = nullptr, *TabSheet18 = nullptr;
    QPushButton *IncluirQ = nullptr, *AlterarQ = nullptr, *ExcluirQ = nullptr, *ConfirmarQ = nullptr,
                *NaoConfirmarQ = nullptr, *Confirmar1C = nullptr, *NaoConfirmar1C = nullptr;
    // "A" of both consultation pages: the font command of the desk's complaint editor.
    QPushButton *BotaoFonte1C = nullptr, *BotaoFonteQ = nullptr;
    std::function<void()> FonteQueixa;   // set by the desk; unset, the buttons do nothing
    QLabel* NumeroPrescricao = nullptr;
    ui::DBGrid *DBGrid15 = nullptr, *GridProdutos = nullptr;
    QString tipoConsulta;   // the kind of the next new row ("" until the first include)

    // The buttons.
    void IncluirQClick();
    void AlterarQClick();
    void ExcluirQClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    // The page shown: the consultations of its kind, or the patient's prescriptions.
    void PageControl9Change();
    // The prescription list's double click: that prescription on the page of its kind.
    void DBGrid15DblClick();
    // The buttons by the consultation's state.
    void AtualizaBotoes();

    // The drug names the "Droga" column offers, and the "Tipo" choices.
    static QStringList Drogas();
    static QStringList TiposDroga();

private:
    void criaDataSets();
    void criaTela();
    void depoisDeGravar(db::DataSet& ds);
    void carimbaInclusao(db::DataSet& ds);
    void carimbaAlteracao(db::DataSet& ds);
    int pacienteAtual() const;
    TDados& dados_;
    db::DataSource* atendimento_;
    bool mostrandoEscolhida_ = false;
};
