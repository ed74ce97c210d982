// "Impressos do Atendimento Profissional": the documents of the current attendance of CPS1,
// each made empty or from a model (its text copied as it is, variables included), edited
// as rich text, assigned to a professional and printed on the A4 or the A5 layout.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class TDados;
class TBarraTexto;
class TReguaTexto;
class TReceita2;
class TReceitaA4;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace db {
class DataSet;
class DataSource;
}
namespace report {
class Report;
}
namespace ui {
class DBEdit;
class DBGrid;
class DBRichEdit;
}

class TImprimeAtendProf : public QDialog {
public:
    explicit TImprimeAtendProf(TDados& dados, QWidget* parent = nullptr);
    ~TImprimeAtendProf() override;

    // Reopens the documents for the attendance CPS1 stands on now.
    void FormShow();
    void PageControl1Change();
    void FiltroTipoClick();
    void IncluirClick();
    void GravarClick();
    void CancelarClick();
    // A double click on a model: the document being edited, or a new one, takes its
    // title and text.
    void ModeloDblClick();
    // F1 (no initial key) or a letter in the professional column opens the lookup.
    void BuscaProfissional(const QString& teclaInicial);
    void ImprimirClick();

    std::unique_ptr<db::DataSet> CPSImpresso, ReceitaPadrao;
    std::unique_ptr<db::DataSource> xCPSImpresso, xReceitaPadrao;

    QPushButton* SpeedButton1;   // print ("Receita Médica")
    QCheckBox* CheckBox1;        // "Enviar Direto para Impressora"
    QCheckBox* CheckBox2;        // "Formato A4"
    QTabWidget* PageControl1;
    QWidget *TabLista, *TabInserir;
    ui::DBGrid *DBGrid1, *DBGrid2;   // documents, models
    ui::DBEdit* DBEdit1;             // the document's title
    QButtonGroup* RadioGroup1;       // " Filtrar por Tipo "
    QPushButton *BtnIncluir, *BtnGravar, *BtnCancelar;
    ui::DBRichEdit* RichEdit1;
    TBarraTexto* ToolBar1;
    QComboBox* FontName;
    TReguaTexto* Ruler;

    // Made on first use, kept.
    std::unique_ptr<TReceitaA4> ReceitaA4;
    std::unique_ptr<TReceita2> Receita2;

    // The print's output (tests capture it): direct to the printer or previewed.
    std::function<void(report::Report&, bool direto)> saida;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ligaDatasets();
    void criaLista();
    void criaInserir();
    void criaEditor(QWidget* pagina);
    void abreModelos();
    void botoesSeguemEstado();
    void novoDocumento(db::DataSet& ds);
    void validaProfissional(db::DataSet& ds);
    void gravaEReabre(db::DataSet& ds);
    void fonteSegueSelecao();
    void imprimeA4();
    void imprimeA5();

    TDados& dados_;
    QString tipo_;   // the models' type filter, empty for all
    QString linhaData_;   // the company's city and the attendance date, for the print
};

// The caller's steps: the plan's company while the dialog is shown, company 1 again on
// every way out. The dialog is made on the first call and kept.
void MostraImprimeAtendProf(TDados& dados);
