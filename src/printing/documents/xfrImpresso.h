// The printed documents of one attendance, as a frame a host form embeds as a tab:
// "Manual" (quick prescription lines and their print), "Modelo" (the professional's
// document models, own, shared and imported) and "Cadastro" (the attendance's documents,
// made from a model with its variables filled in or typed, printed on A4 or A5).
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class TDados;
class TFormVariaveisRec;
class TReceita;
class TReceita2;
class TReceitaA4;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace report {
class Report;
}

namespace db {
class DataSet;
class DataSource;
}
namespace ui {
class DBGrid;
class DBEdit;
class DBComboBox;
class DBCheckBox;
class DBRichEdit;
}

class TfrImpresso : public QWidget {
public:
    explicit TfrImpresso(TDados& dados, QWidget* parent = nullptr);
    ~TfrImpresso() override;

    // What hosts call.
    void Load(int codigocps);
    void ImpCadImpClick();
    void ImprimirA4();
    void ImprimirA5();
    void cbTipoReceitaChange();
    void PageControl6Change();
    void ConfirmarRecClick();
    void CanCadImpClick();

    // Operations of the pages (the buttons call them).
    void IncluirMedicacaoClick();
    void ExcluirMedicacaoClick();
    void ReceitaMedicaClick(QCheckBox* direto);
    void IncluirModeloClick();
    void CancelarModeloClick();
    void NegritoClick();   // the font of the model's selection
    void ImportaImpressoClick();
    void ImportaDiscoClick();
    void IncluirImpressoClick();
    void ExcluirImpressoClick();
    void GravarImpressoClick();
    void FazImpressoDoModelo();
    void FiltroTituloChange(const QString& texto);
    void MedicoImportaChange();

    // Datasets of the frame.
    std::unique_ptr<db::DataSet> TabReceita, CPSImpresso, MedicosImporta, ReceitasImporta;
    std::unique_ptr<db::DataSource> xTabReceita, xCPSImpresso, xMedicosImporta;

    QTabWidget* PageControl6;
    QWidget *TabManual, *TabModelo, *TabCadastro;
    // "Manual"
    QLineEdit* EditMedicamento;
    QButtonGroup *RadioApresentacao, *RadioVia, *RadioPosologia;
    QPushButton *BtnIncluirMed, *BtnExcluirMed, *BtnReceitaManual;
    QCheckBox* CheckBoxDiretoManual;
    ui::DBGrid* GridItens;
    // "Modelo"
    ui::DBGrid* GridModelos;
    ui::DBEdit* EditTituloModelo;
    ui::DBComboBox* ComboTipoModelo;
    ui::DBRichEdit* RichModelo;
    QPushButton* Negrito;   // "A"
    QPushButton *BtnIncluirModelo, *ConfirmarRec, *BtnCancelarModelo, *BtnReceitaModelo, *BtnImporta,
        *BtnImportaDisco;
    QCheckBox* CheckBoxDiretoModelo;
    QComboBox *ComboMedicoImporta, *ComboModeloImporta;
    // "Cadastro"
    QLineEdit* EditFiltroTitulo;
    QComboBox* cbTipoReceita;
    ui::DBGrid *GridListaModelos, *GridImpressos;
    ui::DBEdit *EditData, *EditTitulo;
    ui::DBCheckBox* CheckCabecalho;
    ui::DBComboBox* ComboPapel;
    ui::DBRichEdit* RichImpresso;
    QPushButton *BtnIncluirImp, *BtnExcluirImp, *BtnGravarImp, *BtnCancelarImp, *ImpCadImp;
    QCheckBox* CheckBox7;    // "Direto p/ Impressora"
    QCheckBox* CheckBox10;   // "Imprimir Retorno de Consulta"

    // Made on first use, kept.
    std::unique_ptr<TFormVariaveisRec> FormVariaveisRec;
    std::unique_ptr<TReceita> Receita;
    std::unique_ptr<TReceitaA4> ReceitaA4;
    std::unique_ptr<TReceita2> Receita2;

    // The print's output; tests replace it (the layout, direct to the printer or not).
    std::function<void(report::Report&, bool direto)> saida;

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carregaFiguras();
    void pintaAbas();
    void criaManual();
    void criaModelo();
    void criaCadastro();
    void ligaDatasets();
    void abreModelos();
    void botoesSeguemEstado();
    void gravaEReabre(db::DataSet& ds);
    void novoModelo(const QString& titulo, const QByteArray& texto, const QString& tipo);
    bool dataDoRodape();

    TDados& dados_;
    bool modeloMostrado_ = false;
    QString filtroTipo_;
};
