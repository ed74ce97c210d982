// The admission papers printed from the transfer history: the transfer summary, the
// admission sheet with the move's transfer moment ("Capa"), and the print menu with the
// admission bulletin, the admission sheet and the record cover of the selected move.
#include <QBoxLayout>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "data/xDados.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Builds the print controls of the transfer history and turns the selected move into the data each
// paper needs. Every click follows one path: leave quietly without an admission or without the
// paper's hook, check the move where one is needed, and hand the result to the hook, which does
// the printing. Papers that read the attendance first place the shared CPS1 on the loaded
// admission, and both the specialty and CID check and the reading of the main code depend on that
// step.
bool temMovimento(db::DataSet& d)
{
    return d.active() && !d.isEmpty();
}

// The bulletin and the sheet need the attendance's specialty and CID.
bool podeImprimirInternacao()
{
    // Reads whatever row CPS1 stands on, so callers must position it first. The specialty is
    // checked before the CID, and only the first one missing is reported.
    db::DataSet& cps = *Dados->CPS1;
    if (cps.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"));
        return false;
    }
    if (cps.field(QStringLiteral("A_CID")).asString().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Falta Preencher CID. impossível Imprimir!"));
        return false;
    }
    return true;
}

// Copies the current row of m, which must exist, and adds the main code from the current row of
// CPS1. Doctor's name, transfer text and print options keep their defaults; each caller fills in
// what its paper needs.
ImpressoMovimento doMovimento(db::DataSet& m)
{
    ImpressoMovimento i;
    i.data = m.field(QStringLiteral("DATA")).asDateTime().date();
    i.hora = m.field(QStringLiteral("HORA")).asDateTime().time();
    i.ala = m.field(QStringLiteral("A_NOME")).asString();
    i.leito = m.field(QStringLiteral("A_NOME1")).asString();
    i.codMedico = m.field(QStringLiteral("A_MEDICOS")).asInteger();
    i.codPrincipal = Dados->CPS1->field(QStringLiteral("PRINCIPAL")).asString();
    return i;
}

}  // namespace WS_UNIDADE
}  // namespace

// The buttons and check boxes are children of the dialog and the menu is a child of its button, so
// Qt deletes them. This must run before the summary or "Capa" handlers, which read the check boxes
// created here.
void TSinteseTransf::criaImpressos(QBoxLayout* coluna)
{
    BotaoImprimirSintese = new QPushButton(QStringLiteral("Imprimir Sintese"), this);
    w_DiretoSintese = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    BotaoCapa = new QPushButton(QStringLiteral("Capa"), this);
    w_DiretoCapa = new QCheckBox(QStringLiteral("Direto p/ Impressora"), this);
    BotaoImpressos = new QPushButton(QStringLiteral("Impressos"), this);
    auto* menu = new QMenu(BotaoImpressos);
    connect(menu->addAction(QStringLiteral("Boletim Internação")), &QAction::triggered, this, [this] { BoletimInternacaoClick(); });
    connect(menu->addAction(QStringLiteral("Ficha de Internamento")), &QAction::triggered, this, [this] { FichaInternamentoClick(); });
    connect(menu->addAction(QStringLiteral("Capa de Internamento")), &QAction::triggered, this, [this] { CapaInternamentoClick(); });
    BotaoImpressos->setMenu(menu);
    // This list sets the order on screen, which differs from the order of creation.
    for (QWidget* w : std::initializer_list<QWidget*>{BotaoImpressos, BotaoImprimirSintese, w_DiretoSintese, BotaoCapa, w_DiretoCapa})
        coluna->addWidget(w);
    connect(BotaoImprimirSintese, &QPushButton::clicked, this, [this] { ImprimirSinteseClick(); });
    connect(BotaoCapa, &QPushButton::clicked, this, [this] { CapaClick(); });
}

void TSinteseTransf::ImprimirSinteseClick()
{
    if (codigocps_ <= 0 || !Ganchos_SinteseTransf().Sintese)
        return;
    // The summary hook receives only the print option and takes its admission from CPS1, hence the
    // positioning.
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps_);
    Ganchos_SinteseTransf().Sintese(w_DiretoSintese->isChecked());
}

void TSinteseTransf::CapaClick()
{
    namespace x = WS_UNIDADE;
    db::DataSet& m = *Inter4;
    if (codigocps_ <= 0 || !x::temMovimento(m) || !Ganchos_SinteseTransf().FichaInternamento)
        return;
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps_);
    ImpressoMovimento i = x::doMovimento(m);
    // A move without a professional falls back to the attendance's MEDRESP, read after CPS1 was
    // positioned.
    if (i.codMedico <= 0)
        i.codMedico = Dados->CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    // A move on 5 March 2024 at 14:07 gives "Dt Transf.: 05/03/24 14:07". In Qt formats MM is the
    // month and mm the minutes.
    i.dataTrans = QStringLiteral("Dt Transf.: ") + i.data.toString(QStringLiteral("dd/MM/yy")) + QLatin1Char(' ') +
                  i.hora.toString(QStringLiteral("hh:mm"));
    i.direto = w_DiretoCapa->isChecked();
    Ganchos_SinteseTransf().FichaInternamento(i);
}

void TSinteseTransf::BoletimInternacaoClick()
{
    namespace x = WS_UNIDADE;
    db::DataSet& m = *Inter4;
    if (codigocps_ <= 0 || !x::temMovimento(m) || !Ganchos_SinteseTransf().BoletimInternacao)
        return;
    // The row is remembered because printing may move the cursor of Inter4; it is restored at the
    // end if the dataset still has rows, so the user's selection stays.
    const int volta = m.recNo();
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps_);
    if (!x::podeImprimirInternacao())
        return;
    ImpressoMovimento i = x::doMovimento(m);
    // Name, CRM and its state are looked up only for a move with a professional; with none, or
    // with no matching row, the three stay empty.
    if (i.codMedico > 0) {
        db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        s.setSql(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"));
        s.param(QStringLiteral("M")).setValue(i.codMedico);
        s.execute();
        if (s.next()) {
            i.nomeMedico = s.value(0).toString();
            i.crmMedico = s.value(1).toString();
            i.ufCrmMedico = s.value(2).toString();
        }
    }
    Ganchos_SinteseTransf().BoletimInternacao(i);
    if (m.active() && !m.isEmpty())
        m.setRecNo(volta);
}

void TSinteseTransf::FichaInternamentoClick()
{
    namespace x = WS_UNIDADE;
    db::DataSet& m = *Inter4;
    if (codigocps_ <= 0 || !x::temMovimento(m) || !Ganchos_SinteseTransf().FichaInternamento)
        return;
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps_);
    if (!x::podeImprimirInternacao())
        return;
    ImpressoMovimento i = x::doMovimento(m);
    // Unlike "Capa", the sheet from the menu goes without signature and without the transfer text,
    // and it is previewed because direto keeps its default.
    i.assinatura = false;
    Ganchos_SinteseTransf().FichaInternamento(i);
}

void TSinteseTransf::CapaInternamentoClick()
{
    namespace x = WS_UNIDADE;
    db::DataSet& m = *Inter4;
    if (codigocps_ <= 0 || !x::temMovimento(m) || !Ganchos_SinteseTransf().CapaInternamento)
        return;
    // Only the ward and bed of the move are passed on, so this paper needs neither the specialty
    // and CID check nor a positioned CPS1.
    const ImpressoMovimento i = x::doMovimento(m);
    Ganchos_SinteseTransf().CapaInternamento(i.ala, i.leito);
}
