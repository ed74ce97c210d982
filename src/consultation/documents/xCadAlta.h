// "Relatório de Alta": the physician's discharge summaries of an inpatient attendance
// (table ALTA, several per attendance): history, diagnostic suspicions, course of the
// stay, exams, guidance and conditions, the discharge kind and reason with its TISS code,
// the responsible physician and a follow-up consultation booked in that physician's
// schedule. Printed through the admission subsystem's discharge print, with an ICU
// model of its own, and signed through the cloud signing page or the advanced
// e-signature service. The main window keeps one window and reopens it for the
// attendance current there.
#pragma once

#include <QString>
#include <memory>

#include "data/xServicoAssinatura.h"
#include "platform/ui/EntryForm.h"

class BancoImagensQuadro;
class QCheckBox;
class QComboBox;
class QMdiArea;
class QPainter;
class QRect;
class TAbasProntuario;
class QMdiSubWindow;
class QLabel;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class TFicha_EvolucaoOutInf2;
class TfrImpresso;

namespace ui {
class DBEdit;
class DBMemo;
class DBRadioGroup;
class DBRichEdit;
class DBLookupComboBox;
}  // namespace ui

class TCad_Alta : public ui::EntryForm {
    Q_OBJECT
public:
    explicit TCad_Alta(QWidget* parent = nullptr);
    ~TCad_Alta() override;

    // The kept window: created on first use, afterwards maximised; reopened each time on
    // the attendance `codigocps`.
    static bool Abre(QMdiArea& area, int codigocps);
    static TCad_Alta* Instancia();

    // The reports of the attendance, newest first (the attendance new reports go to).
    void Carrega(int codigocps);
    // The ICU button follows ModeloUCI at every activation.
    void FormActivate();

    void include() override;
    void change() override;
    void remove() override;
    void confirm() override;

    void BuscaProfissional();    // "Busca Profissional" / F1 on A_MEDICO
    void BuscaProntuario();      // "Busca Prontuário" / F1 on MEDRESP
    void IrParaNumero();         // "Busca pelo Codigo   F6"
    void ListaShow();            // the "Lista" tab
    void ListaDblClick();
    void SolicitarExames();
    void Auditoria();            // "Auditória - F12"
    void ImpressosShow();        // the "Impressos" tab
    void ImagensShow();          // the "Imagens" tab
    // The "Imagens" sheet shown again (back on "Ficha" with it active): the attendance's
    // own kind, until the tab changes or the current report does.
    void TabImagensShow();
    void AjudaClick();           // the help page of the form
    // The inner tabs drawn by the form (xCadAltaAbas.cpp).
    void PageControl2DrawTab(QPainter& painter, int indice, const QRect& area, bool ativa);
    void PageControl2MouseMove(int indice);
    void PageControl2MouseLeave();
    // The TISS reasons offered for the plan of the shared attendance.
    void FiltraMotivosTISS();
    // The reason box shows the stored code's item, empty for any other value.
    void MostraMotivo();
    void MotivoChange(int indice);
    // Refreshes what depends on the current report (responsible's name, TISS list,
    // reason box, images).
    void AltaDataChange();

    // Prints and signing (xCadAltaImpressao.cpp, xCadAltaAssinatura.cpp).
    void Imprimir(bool copiaPDF = false);
    void ImprimeRelatorio() { Imprimir(false); }
    void ImprimeUCI();
    void AssinaturaAvancadaClick();
    // The report as the advanced e-signature signs it.
    DocumentoAssinatura DocumentoAlta();
    // The record folder's PDF of the current report, empty without a record folder.
    QString ArquivoPDFAlta();

    db::DataSet *Alta = nullptr, *Admissao = nullptr, *MotivoAltaTiss = nullptr, *ListaAltas = nullptr;
    db::DataSource *XAlta = nullptr, *XAdmissao = nullptr, *XMotivoAltaTiss = nullptr, *XListaAltas = nullptr;

    ui::DBEdit *Codigo = nullptr, *Data = nullptr, *A_MEDICO = nullptr, *MEDICO = nullptr, *MEDRESP = nullptr,
               *PRXCONSULTA = nullptr, *DataHora = nullptr;
    QLabel* NomeMedResp = nullptr;
    ui::DBRadioGroup* TIPO_ALTA = nullptr;
    QComboBox* Motivo = nullptr;
    ui::DBLookupComboBox* TipoAltaTiss = nullptr;
    ui::DBRichEdit* HISTORICO = nullptr;
    ui::DBMemo *HistoricoAdmissao = nullptr, *DIAGNOSTICO = nullptr, *EVOLUCAO = nullptr, *MEDICAMENTO = nullptr,
               *PLANO = nullptr, *CONDICAO = nullptr;
    QTabWidget* PageControl2 = nullptr;
    TAbasProntuario* AbasPageControl2 = nullptr;   // PageControl2's owner-drawn tab bar
    QWidget *TabHistorico = nullptr, *TabEvolucao = nullptr, *TabPlano = nullptr, *TabImpressos = nullptr,
            *TabImagens = nullptr;
    QToolButton *BotaoIrPara = nullptr, *BotaoAjuda = nullptr, *BotaoAuditoria = nullptr,
                *BotaoProfissional = nullptr, *BotaoProntuario = nullptr;
    QPushButton *BotaoImprimir = nullptr, *SolicitarExame = nullptr, *UCI = nullptr, *AssinaturaAvancada = nullptr;
    QCheckBox *DiretoImpressora = nullptr, *DiretoImpressoraUCI = nullptr;
    TfrImpresso* frImpresso = nullptr;
    BancoImagensQuadro* BancoImagens = nullptr;
    std::unique_ptr<TFicha_EvolucaoOutInf2> FichaUCI;

    int CodigoCPS = 0;     // the attendance the main window opened the form for
    int FHoverIndex = -1;

protected:
    void updateButtons() override;
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void abreAltas(const QString& condicao, const QVariantMap& valores);
    void criaDados();
    void criaLista();
    void criaFicha();
    void criaAbasInternas(QVBoxLayout& ficha);
    void criaBarra();
    void ligaAbasEAjuda();
    void regrasDosCampos();
    void depoisDeGravar();
    bool marcaRetorno();
    void buscaMedico(const QString& campo);
    QMdiSubWindow* janela_ = nullptr;
    bool listaFiltrada_ = false;
};

// The discharge reasons in the order of the box, "1 - Alta" ... "7 - Internação".
const QStringList& MotivosAlta();
// The box's index for a stored code; -1 for any other value.
int IndiceMotivoAlta(const QString& codigo);
