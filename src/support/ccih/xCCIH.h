// "Comissão de Farmácia e Terapêutica - CCIH": the reserved-antimicrobial requests of an
// inpatient attendance, the committee's opinion on each and the validity the health plan
// grants, printed in the standard or in the health plan's layout. The prescription window
// that opens it owns the one instance and shows it modally; closing hides it, and every
// opening lists the attendance it is given again (a search by key lasts one opening).
#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

class BancoImagensQuadro;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TDados;
class TFicha_CCIH;
class TFicha_CCIH2;
struct PedidoCCIH;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBComboBox;
class DBCheckBox;
class DBEdit;
class DBMemo;
class DBGrid;
class DBRadioGroup;
}  // namespace ui

class TCCIH : public QDialog {
    Q_OBJECT
public:
    explicit TCCIH(TDados& dados, QWidget* parent = nullptr);
    ~TCCIH() override;

    // The prescription and attendance the opener works on, and its patient's name.
    int NumeroCPS = 0;
    int NumeroPrescricao = 0;
    QString NomePaciente;

    // Drops a pending change and lists the attendance's requests, newest first.
    void Abre(int codigocps);
    // What the prescription's authorization check hands over: its request (already brought
    // up to date) made current, or a new one appended with its values.
    void Prepara(const PedidoCCIH& pedido);
    // Shown modally through the modal runner.
    int Mostra();

    // Handlers of the form's buttons.
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void ConfirmarClick();
    void NaoConfirmarClick();
    void ImprimirClick();       // "Finalizar"
    void assinaturaClick();     // "Assinatura Avançada"
    void BotaoNomeClick();      // "Busca pelo Nome - F3"
    void PageControl1Change();
    // F1 in a product code edit (slot 0..4) and in the validity edit.
    void BuscaProduto(int slot);
    void BuscaCID();

    // The PDF the signing step writes for a request, and the signing page it opens.
    static QString ArquivoPdf(const QString& pastaProntuario, int codigocps, int indice);
    QString UltimoPdf() const { return ultimoPdf_; }

    // The routes every slot offers, in their order.
    static const QStringList& Vias();
    // The infection sites: codes and texts.
    static const QStringList& CodigosInfeccao();
    static const QStringList& TextosInfeccao();

    db::DataSet* ccih;
    db::DataSource* DataSource;
    QLabel *w_Paciente, *w_Nasc, *w_Sexo, *LabelEstado, *LabelImprimindo, *LabelClearance;
    QTabWidget* PageControl1;
    QWidget *TabPadrao, *TabOpcionais, *TabParecer, *TabImagens;
    ui::DBEdit *EditIndice, *EditCPS, *EditPrescricao, *EditData;
    ui::DBEdit* Codigo[5];
    ui::DBEdit* Antimicrobiano[5];
    ui::DBEdit* DoseDiaria[5];
    ui::DBComboBox* Via[5];
    ui::DBEdit *Tempo, *DataInicio, *DataFinal, *DataInicio2, *DataFinal2, *Validade, *CID1, *Peso, *Creatinina,
        *ResultadoCultura;
    ui::DBRadioGroup *Uso, *Infeccao, *TipoInfeccao;
    ui::DBCheckBox *Irenal;
    QGroupBox *GroupJustificativa, *GroupClearance;
    ui::DBMemo *Justificativa, *Diagnostico, *MemoParecer;
    ui::DBGrid* GradeFichas;
    BancoImagensQuadro* BancoImagens1;
    QPushButton *Primeiro, *Anterior, *Proximo, *Ultimo, *Incluir, *Alterar, *Excluir, *Confirmar, *NaoConfirmar,
        *Imprimir, *assinatura;
    QToolButton* BotaoNome;
    QCheckBox* DiretoImpressora;   // "Direto p/ Impressora"

    TFicha_CCIH* Ficha_CCIH = nullptr;     // made on first use, owned by the form
    TFicha_CCIH2* Ficha_CCIH2 = nullptr;

    // The workstation's clock; tests set their own.
    std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void CriaDados();
    void CriaTela();
    void CriaCabecalho(QVBoxLayout& layout);
    void CriaPaginaPadrao();
    void CriaPaginaOpcionais();
    void CriaPaginaParecer();
    void CriaRodape(QWidget* pai);
    void DataSourceStateChange();
    void RegistroMudou();
    void AtualizaClearance();
    void AtualizaJustificativa();
    void MostraPaciente();
    void AposGravar();
    void DefaultsDeInclusao();
    int codigoUsuario() const;
    // The health plan's layout for the request's attendance.
    bool LayoutConvenio(int codigocps) const;
    void ImprimePadrao(int indice, int codigocps);
    void ImprimeConvenio(int indice, int codigocps);

    TDados& dados_;
    int modoAssinatura_ = 0;   // 7 while "Assinatura Avançada" runs "Finalizar"
    QString ultimoPdf_;
};
