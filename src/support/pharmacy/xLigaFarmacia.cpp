/*
 * Connects the pharmacy's dialogs to the hooks through which the prescription, the consultation
 * desk, the surgery screens and the exam request open them. LigaFarmacia stores a function in each
 * hook; it runs later, when a screen calls it, and the lookups among them turn a modal result into
 * plain values, with 0 for nothing chosen. The stock room is set in Dados by the same call, so it
 * has to come before a pharmacy screen reads w_NumFarmacia.
 */
#include "support/pharmacy/xLigaFarmacia.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "consultation/desk/xCad_CPSMed.h"
#include "consultation/xGanchosCPSMed.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/surgery/bulletin/xGanchosBoletim.h"
#include "inpatient/surgery/xGanchosMarcacaoCirurgica.h"
#include "support/pharmacy/xConsultamatMed2.h"
#include "support/pharmacy/xConsultaKits.h"
#include "data/xGanchosPrincipal.h"
#include "support/pharmacy/xFiltroPacienteConsumo.h"
#include "support/pharmacy/xGenerico.h"
#include "support/pharmacy/xMatMedExame.h"
#include "support/pharmacy/xPV.h"
#include "support/exams/xGanchosExames.h"

namespace {

// The plan whose kit prices the lookup shows: the attendance's when the installation shows
// kit prices, else 0.
int ConvenioDosKits(int convenio)
{
    // Only the exact value S lets the plan through; an empty or different one gives 0.
    QString valor;
    BuscaParametro(QStringLiteral("ExibirValorPacoteKit"), valor);
    return valor == QLatin1String("S") ? convenio : 0;
}

int ConvenioDoAtendimento()
{
    // Without an open attendance the plan is 0, and the kit lookup still opens.
    db::DataSet* cps1 = Dados ? Dados->CPS1 : nullptr;
    if (!cps1 || !cps1->active() || cps1->isEmpty())
        return 0;
    return cps1->field(QStringLiteral("CONVENIO")).asInteger();
}

}  // namespace

int EscolheKitPrescricao(QWidget* dono)
{
    TConsultaKits* k = CriaConsultaKits(dono);
    k->Label3->setText(QStringLiteral("Kits"));
    k->CodConvenio = ConvenioDosKits(ConvenioDoAtendimento());
    // The date and the professional are hidden because this caller gets back only the kit.
    k->pnLanca->hide();
    k->Label5->hide();
    k->edMedico->hide();
    if (k->ShowKits() != 1)
        return 0;
    return k->Pacote();
}

EscolhaDeKit EscolheKitLancamento(QWidget* dono, const QDate& lancamento, int convenio)
{
    TConsultaKits* k = CriaConsultaKits(dono);
    k->Label3->setText(QStringLiteral("Kits"));
    k->CodConvenio = convenio;
    k->pnLanca->show();
    k->meLanca->setText(lancamento.toString(QStringLiteral("dd/MM/yyyy")));
    k->Label5->show();
    k->edMedico->show();
    EscolhaDeKit escolha;
    escolha.lancamento = lancamento;
    // A cancelled lookup returns the defaults: kit 0, with the launch date the caller gave.
    if (k->ShowKits() != 1)
        return escolha;
    escolha.pacote = k->Pacote();
    escolha.quantidade = k->edKit->value();
    escolha.medico = k->edMedico->text().trimmed().toInt();
    // A text that is no real date, such as 31 February, leaves the launch date as the caller
    // passed it.
    const QDate data = QDate::fromString(k->meLanca->text(), QStringLiteral("dd/MM/yyyy"));
    if (data.isValid())
        escolha.lancamento = data;
    return escolha;
}

int EstoqueDaLinhaDeComando(const QStringList& argumentos)
{
    // Argument 0 is the program itself, so a list of one entry names no stock room.
    if (argumentos.size() < 2)
        return 0;
    bool numero = false;
    const int estoque = argumentos.at(1).trimmed().toInt(&numero);
    return numero ? estoque : 0;
}

void LigaFarmacia()
{
    if (Dados)
        Dados->w_NumFarmacia = EstoqueDaLinhaDeComando(QCoreApplication::arguments());

    ConsultaKitsNotaMed() = [](TCad_NotaMed& nota) { return EscolheKitPrescricao(&nota); };
    GanchosCPSMed& g = Ganchos_CPSMed();
    g.ConsultaKits = [](TCad_CPSMed& desk, const QDate& lancamento, int convenio) {
        const EscolhaDeKit e = EscolheKitLancamento(&desk, lancamento, convenio);
        return GanchosCPSMed::EscolhaKit{e.pacote, e.quantidade, e.medico, e.lancamento};
    };
    g.ListaGenericos = [](TCad_CPSMed& desk, int codigomm) {
        TGenerico::Mostra(codigomm, &desk);
    };
    AbrePedidoProdutos() = [](QMdiArea& area) { TCad_PV::Abre(area); };
    MostraPedidoProdutos() = [](QMdiArea& area) { TCad_PV::Abre(area); };
    // The tab needs the stock database; an installation without one keeps it empty.
    MontaMatMedExame() = [](TCad_NotaExame& mesa) {
        // The desk becomes the Qt parent of the new object and frees it, so no pointer is kept
        // here.
        if (Dados && Dados->conexoes().Almoxa)
            new TMatMedExame(mesa);
    };
    MostraConsumoPaciente() = [](QWidget* dono) { AbreConsumoPorPaciente(dono); };
    Ganchos_MarcacaoCirurgica().ConsultaProduto = [](QWidget* dono) {
        TConsultaMatMed2* consulta = CriaConsultaMatMed2(dono);
        return consulta->ShowMatMed() == 1 ? consulta->CodigoMM() : 0;
    };
    GanchosBoletim().ListaGenericos = [](QWidget* dono, int codigomm) { TGenerico::Mostra(codigomm, dono); };
    // Unlike the surgery scheduling lookup above, this one starts from the key typed and the
    // current code. The 0 of a cancelled lookup means no choice.
    GanchosBoletim().EscolheMatMed = [](QWidget* dono, int atual, const QString& tecla) {
        TConsultaMatMed2* consulta = CriaConsultaMatMed2(dono);
        consulta->TeclaInicial = tecla;
        consulta->CodigoMMInicial = atual;
        return consulta->ShowMatMed() == 1 ? consulta->CodigoMM() : 0;
    };
}
