// "Corona Vírus": the investigation sheets of suspected flu-like syndrome by COVID-19, one
// row of COVID per notification of an attendance, with the patient's identification from
// the shared patient record (race, sex, ethnicity and country edited here and stored with
// the notification's "Confirmar"), the clinical and epidemiological data, the test and the
// closing; the list of every notification, newest first; the pie of the final
// classifications; and the printed sheet. The main window keeps one window for the run.
#pragma once

#include <QMap>

#include "platform/ui/EntryForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFicha_Covid;

namespace ui {
class DBEdit;
class SeriesChart;
}  // namespace ui

class TCoronaVirus : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCoronaVirus(QWidget* parent = nullptr);
    ~TCoronaVirus() override;

    // The menu's way: the kept window created and shown on first use, maximised afterwards.
    static void Mostra(QMdiArea& area);
    static TCoronaVirus* Instancia();

    // The rights of the current program on the buttons, then the list opened when closed.
    void FormActivate();

    void include() override;
    void change() override;
    void confirm() override;
    void cancel() override;

    // The shared attendance and patient re-pointed at the row's attendance, the country
    // shown and the occupation's description read again.
    void AtualizaRegistro();
    // The occupation lookup: the chosen code written into the row (kept with its zeros).
    void BuscaCBOClick();
    // "Busca Prontuário": the attendance list of a patient.
    void BuscaProntuarioClick();
    // "Busca pelo Mapa de Ocupação": the bed board.
    void BuscaMapaClick();
    // A double click in a date: today.
    void DataDeHoje(const QString& coluna);
    // The country drop-down's choice into the shared patient.
    void PaisEscolhido(int indice);
    // The audit box of the row.
    void AuditoriaClick();
    // "Imprimir": the sheet of the row, previewed.
    void ImprimirClick();
    // Reads `Resumo` into the pie (when the tab "Grafico" is shown).
    void CarregaGrafico();

    // The print, prepared but not shown (tests read its document).
    TFicha_Covid& PreparaImpressao();

    db::DataSet* covid = nullptr;
    db::DataSource* Xcovid = nullptr;
    db::DataSet* CBO = nullptr;      // the description of the row's occupation
    db::DataSet* Resumo = nullptr;   // the notifications per final classification

    QWidget* TabGrafico = nullptr;
    QTabWidget* Abas = nullptr;   // "IDENTIFICAÇÃO", "DADOS CLINICOS EPIDEMIOLÓGICOS", "ENCERRAMENTO"
    QMap<QString, QWidget*> Campos;   // the bound controls by column (patient's columns too)
    ui::DBEdit* CodigoCPS = nullptr;
    ui::DBEdit* EditCBO = nullptr;
    QLabel* DescricaoCBO = nullptr;
    QLabel* NomePaciente = nullptr;
    QLabel* NumeroFicha = nullptr;   // the row's ID
    QComboBox* PaisOrigem = nullptr;
    QToolButton *BuscaCBO = nullptr, *BuscaMapa = nullptr, *BuscaProntuario = nullptr, *Auditoria = nullptr;
    QPushButton* Imprimir = nullptr;
    ui::SeriesChart* Grafico = nullptr;

protected:
    void updateButtons() override;

private:
    void criaFicha();
    QWidget* criaIdentificacao();
    QWidget* criaClinicos();
    QWidget* criaEncerramento();
    void criaLista();
    void criaDataSets();
    void carregaPaises();
    void mostraPais();
    void reabreCBO(const QString& codigo);
    void validaCBO(db::Field& campo);
    bool pacienteEmEdicao() const;

    TFicha_Covid* ficha_ = nullptr;
    QMdiSubWindow* janela_ = nullptr;
    int atendimentoMostrado_ = 0;
};
