// The administration schedule: the start hour of the header with its spin buttons, the
// items of the listed prescription with their twelve slots, and the part numbers the
// lock and the partial print give the medication lines.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/xAlertaKit.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xImagensPrescricao.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

// Sets up the hours at which a prescription is given and numbers its items in parts.
// CriaAprazamento adds the start hour's check and spin buttons, then the item grid of the listed
// prescription, whose ESTADO sign is calculated row by row. Opening the items first loads the
// patient's allergies, and the calculation then uses them and remembers the answer for each kit. A
// spin click goes through SpinHoraInicioClick, which takes the next hour from
// ProximoHorarioInicio. The last two methods only query the stored items for part numbers.
int ProximoHorarioInicio(int hora, bool sobe)
{
    // Going up wraps past the end of the day: 20 gives 22, 21 gives 23, and both 22 and 23 give 0.
    if (sobe)
        return hora < 22 ? hora + 2 : 0;
    // Going down stops instead of wrapping: 3 gives 1, 2 gives 0, and 1 and 0 stay as they are.
    return hora > 1 ? hora - 2 : hora;
}

// Works on the columns the grid has at the time of the call, so it must come after the last
// addColumn. The grid is passed to each delegate because a Qt view does not take ownership of its
// delegates.
void ComIconesPrescricao(ui::DBGrid& grade)
{
    const auto& colunas = grade.columns();
    for (int i = 0; i < int(colunas.size()); ++i) {
        const QString campo = colunas[size_t(i)]->fieldName;
        if (ColunaComIconePrescricao(campo))
            grade.setItemDelegateForColumn(i, new TIconesPrescricaoDelegate(campo, &grade));
    }
}

void TCad_NotaMed::CriaAprazamento()
{
    // The start hour: two-hour steps, 0 to 23.
    if (!NotaMed->findField(QStringLiteral("HORAINICIO")))
        NotaMed->addField(QStringLiteral("HORAINICIO"), db::FieldType::Integer);
    // An empty hour is accepted, as are 0 and 23; 24 or -1 shows the message and aborts the
    // change.
    NotaMed->field(QStringLiteral("HORAINICIO")).onValidate = [](db::Field& f) {
        if (!f.isNull() && (f.asInteger() < 0 || f.asInteger() > 23)) {
            ui::Dialogs::information(QStringLiteral("Não é possivel o horário especificado somente de 0 a 23"));
            throw db::Abort();
        }
    };
    auto* pai = d_->DBEdit3->parentWidget();
    d_->SpinHoraInicio = new QWidget(pai);
    d_->SpinHoraInicio->setObjectName(QStringLiteral("SpinHoraInicio"));
    auto* ls = new QVBoxLayout(d_->SpinHoraInicio);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(0);
    for (bool sobe : {true, false}) {
        auto* b = new QToolButton(d_->SpinHoraInicio);
        b->setArrowType(sobe ? Qt::UpArrow : Qt::DownArrow);
        b->setObjectName(sobe ? QStringLiteral("SpinHoraSobe") : QStringLiteral("SpinHoraDesce"));
        ls->addWidget(b);
        ui::connect(b, &QToolButton::clicked, this, [this, sobe] { SpinHoraInicioClick(sobe); });
    }
    if (auto* l = qobject_cast<QGridLayout*>(pai->layout())) {
        int linha = 0, coluna = 0, rs = 0, cs = 0;
        // The cell has to be read before the edit leaves the layout, since its index is gone
        // afterwards; edit and buttons then share that same cell.
        l->getItemPosition(l->indexOf(d_->DBEdit3), &linha, &coluna, &rs, &cs);
        auto* junto = new QHBoxLayout;
        l->removeWidget(d_->DBEdit3);
        junto->addWidget(d_->DBEdit3);
        junto->addWidget(d_->SpinHoraInicio);
        l->addLayout(junto, linha, coluna);
    }
    // Visibility is asked relative to the parent, because a plain isVisible would be false while
    // the form itself is not yet shown.
    d_->SpinHoraInicio->setVisible(d_->DBEdit3->isVisibleTo(pai) || PrescricaoHoraAprazamento == QLatin1String("S"));

    // The schedule of the listed prescription.
    ListaPrescricaoItem->addField(QStringLiteral("ESTADO"), db::FieldType::String, 1, db::FieldKind::Calculated);
    // Runs before each opening of the items. It empties the remembered signs, which depend on the
    // patient, and reloads the allergies; without a listed prescription the patient is 0.
    ListaPrescricaoItem->beforeOpen = [this](db::DataSet&) {
        d_->alertaAprazamento_.clear();
        const bool temLinha = ListaPrescricao->active() && !ListaPrescricao->isEmpty();
        int paciente = 0;
        if (temLinha)
            paciente = db::scalar(*dados_.conexoes().Fatura,
                                  QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                                  {{QStringLiteral("C"), ListaPrescricao->field(QStringLiteral("CODIGOCPS")).value()}},
                                  dados_.conexoes().TransFatura)
                           .toInt();
        d_->alergiasAprazamento_ = AlergiasDoPaciente(dados_, paciente);
    };
    // Only medication items with a kit get a sign; the others leave ESTADO unset. AlertaKit runs
    // once per kit and opening, so three items of the same kit cost one lookup.
    ListaPrescricaoItem->onCalcFields = [this](db::DataSet& ds) {
        if (ds.field(QStringLiteral("TIPO")).asString().trimmed() != QLatin1String("Medicacao") ||
            ds.field(QStringLiteral("PACOTE")).isNull())
            return;
        const int kit = ds.field(QStringLiteral("PACOTE")).asInteger();
        auto alerta = d_->alertaAprazamento_.constFind(kit);
        if (alerta == d_->alertaAprazamento_.constEnd())
            alerta = d_->alertaAprazamento_.insert(kit, AlertaKit(dados_, kit, d_->alergiasAprazamento_));
        ds.field(QStringLiteral("ESTADO")).setValue(*alerta);
    };
    auto* lista = d_->TabPrescricoes->layout();
    d_->DBGrid21 = new ui::DBGrid(xListaPrescricaoItem, d_->TabPrescricoes);
    d_->DBGrid21->setObjectName(QStringLiteral("DBGrid21"));
    d_->DBGrid21->setEditingEnabled(false);
    d_->DBGrid21->setGridReadOnly(true);
    d_->DBGrid21->setRowSelect(true);
    d_->DBGrid21->addColumn(QStringLiteral("ESTADO"), QString(), 20);
    d_->DBGrid21->addColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Itens da Prescrição"), 300);
    d_->DBGrid21->addColumn(QStringLiteral("SENECESSARIO"), QStringLiteral("SN"), 30);
    for (int i = 1; i <= 12; ++i)
        d_->DBGrid21->addColumn(QStringLiteral("OK%1").arg(i), QString::number(i), 24);
    d_->DBGrid21->addColumn(QStringLiteral("OBS"), QStringLiteral("Observação Médica"), 200);
    d_->DBGrid21->addColumn(QStringLiteral("OBS1"), QStringLiteral("Observação de Enfermagem"), 200);
    // Suspended items in red; the sign, "as needed" and the slots as pictures.
    PintaLinhaGrid(*d_->DBGrid21, [this] {
        return ListaPrescricaoItem->field(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S");
    });
    ComIconesPrescricao(*d_->DBGrid21);
    PintaLinhaGrid(*d_->GridListaPrescricao);
    ComIconesPrescricao(*d_->GridListaPrescricao);
    lista->addWidget(d_->DBGrid21);
}

void TCad_NotaMed::SpinHoraInicioClick(bool sobe)
{
    db::DataSet& n = *NotaMed;
    if (!n.active() || n.isEmpty())
        return;
    // Only a row being browsed needs to be put into edit; one already being inserted or edited
    // keeps its state and its pending changes.
    if (n.state() == db::State::Browse)
        n.edit();
    db::Field& hora = n.field(QStringLiteral("HORAINICIO"));
    hora.setValue(ProximoHorarioInicio(hora.asInteger(), sobe));
}

// Gives the number after the highest PARCELA of the prescription: parts 1, 1 and 2 yield 3. When
// no item has a number, or there are no items, MAX is null and the first part is 1.
QString TCad_NotaMed::ProximaParcela(int prescricao)
{
    const QVariant maior = db::scalar(*dados_.conexoes().Fatura,
                                      QStringLiteral("SELECT MAX(PARCELA) FROM NOTAMED2 WHERE A_NOTAMED = :N"),
                                      {{QStringLiteral("N"), prescricao}}, dados_.conexoes().TransFatura);
    return maior.isNull() ? QStringLiteral("1") : QString::number(maior.toInt() + 1);
}

// SEQUENCIA is fetched only to see whether a row comes back, so a prescription with no items
// answers false, just like one whose items are all numbered.
bool TCad_NotaMed::ExisteItemSemParcela(int prescricao)
{
    return !db::scalar(*dados_.conexoes().Fatura,
                       QStringLiteral("SELECT FIRST 1 SEQUENCIA FROM NOTAMED2 WHERE A_NOTAMED = :N AND PARCELA IS NULL"),
                       {{QStringLiteral("N"), prescricao}}, dados_.conexoes().TransFatura)
                .isNull();
}
