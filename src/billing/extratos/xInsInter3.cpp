/*
 * The dialog turns an interval of date and time into posted rows of the shared Inter3 dataset.
 * Showing it copies the current row's dates and charge unit into plain widgets, and OK writes them
 * back, measures the interval in hours and asks for a professional when that is positive. PorDia
 * then chooses between a series of daily rows and one row with a computed quantity. Helpers act on
 * whichever row is current, so the order of append, field writes and post matters. Once past the
 * professional check, both paths close the dialog as accepted even when a zero price or too long
 * an interval left nothing posted.
 */
#include "billing/extratos/xInsInter3.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "billing/pricing/xPosicionaConvenio.h"
#include "core/xRotinasFatores.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBText.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Compared with the difference between the two dates, not with the number of rows: 1 to 31 January
// differs by 30, passes and gives 31 rows, while 1 January to 1 February differs by 31 and is
// refused.
constexpr int kMaximoDias = 30;

db::DataSet& itens()
{
    return *Dados->Inter3;
}

// Resolves against the current row at each call, so the same name means another row after an
// append. Anything needed from the old row has to be copied first.
db::Field& campo(const char* nome)
{
    return itens().field(QString::fromLatin1(nome));
}

QDateTimeEdit* novoMomento(QWidget* dono)
{
    auto* d = new QDateTimeEdit(dono);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    d->setCalendarPopup(true);
    return d;
}

// The refusal of a day the plan's table leaves without price.
struct ValorZero {
    QString codigo;
};

}  // namespace WS_UNIDADE
}  // namespace

TInsInter3& TInsInter3::Instancia()
{
    return impresso_internacao::Mantido<TInsInter3>();
}

// The procedure, its name and its value are bound to the dataset and follow it by themselves. The
// dates, charge unit and professional are plain widgets, which is why carregaDaLinha and the OK
// handlers carry them to and from the row by hand.
TInsInter3::TInsInter3(QWidget* parent) : QDialog(parent)
{
    namespace u = WS_UNIDADE;
    setObjectName(QStringLiteral("InsInter3"));
    setWindowTitle(QStringLiteral("Lançamento por Horário"));
    auto* raiz = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    w_DataInicio = u::novoMomento(this);
    w_DataFim = u::novoMomento(this);
    f->addRow(QStringLiteral("Inicio"), w_DataInicio);
    f->addRow(QStringLiteral("Final"), w_DataFim);
    w_Procedimento = new ui::DBEdit(Dados->xInter3, QStringLiteral("CODIGOAMB"), this);
    DBText1 = new ui::DBText(Dados->xInter3, QStringLiteral("A_NOME"), this);
    auto* proc = new QHBoxLayout;
    proc->addWidget(w_Procedimento);
    proc->addWidget(DBText1, 1);
    f->addRow(QStringLiteral("Procedimento"), proc);
    w_Valor = new ui::DBText(Dados->xInter3, QStringLiteral("VALOR"), this);
    f->addRow(QStringLiteral("Valor"), w_Valor);
    w_TipoCob = new QComboBox(this);
    // The order is data: the index plus 1 is what TIPOCOB stores, so "6 Horas" at index 1 is saved
    // as 2. Reordering these entries would change the meaning of stored rows.
    w_TipoCob->addItems({QStringLiteral("Hora"), QStringLiteral("6 Horas"), QStringLiteral("12 Horas"),
                         QStringLiteral("Diario")});
    f->addRow(QStringLiteral("Tipo Cobrança "), w_TipoCob);
    PorDia = new QCheckBox(QStringLiteral("Lançamento Por dia"), this);
    PorDia->setChecked(true);
    f->addRow(PorDia);
    raiz->addLayout(f);
    auto* grupo = new QFormLayout;
    w_Profissional = new QLineEdit(this);
    Profissional = new QLabel(this);
    grupo->addRow(new QLabel(QStringLiteral("  Profissional  que vai receber pelos Exames/Procedimentos Importados "), this));
    auto* prof = new QHBoxLayout;
    prof->addWidget(w_Profissional);
    prof->addWidget(Profissional, 1);
    grupo->addRow(prof);
    raiz->addLayout(grupo);
    auto* botoes = new QHBoxLayout;
    BtnOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (QPushButton* b : {BtnOk, BtnCancelar}) {
        // In a QDialog an auto-default button can be pressed by Enter from another field. Turning
        // it off keeps Enter in the professional's code from posting the item.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // Ticking the box selects "Diario", index 3. Unticking leaves the unit as it stands, for the
    // user to choose.
    connect(PorDia, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado)
            w_TipoCob->setCurrentIndex(3);
    });
    // The result is dropped here because leaving the field has nothing to stop; OK repeats the
    // check through profissionalValido and does obey it.
    connect(w_Profissional, &QLineEdit::editingFinished, this, [this] { w_ProfissionalExit(); });
    w_Profissional->installEventFilter(this);
    w_Procedimento->installEventFilter(this);
    connect(BtnOk, &QPushButton::clicked, this, &TInsInter3::BtnOkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TInsInter3::BtnCancelarClick);
}

TInsInter3::~TInsInter3() = default;

// Reloads at every show, since a kept dialog would otherwise still display the dates of the row
// before. The professional's code is not reloaded, so a code typed earlier stays in the field.
void TInsInter3::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    carregaDaLinha();
    w_Profissional->setFocus();
}

void TInsInter3::carregaDaLinha()
{
    namespace u = WS_UNIDADE;
    const QDateTime inicio = u::campo("DATAINICIO").asDateTime();
    const QDateTime fim = u::campo("DATAFIM").asDateTime();
    w_DataInicio->setDateTime(inicio.isValid() ? inicio : QDateTime::currentDateTime());
    // A missing end takes the start just shown, which gives an interval of no length until the
    // user changes it.
    w_DataFim->setDateTime(fim.isValid() ? fim : w_DataInicio->dateTime());
    const int tipo = u::campo("TIPOCOB").asInteger();
    // A stored 1 to 4 becomes index 0 to 3. Any other value falls back to "Diario" when posting by
    // day, or to -1, no selection, which gravaIntervalo and lancaPorUnidade both treat as no unit
    // chosen.
    w_TipoCob->setCurrentIndex(tipo >= 1 && tipo <= 4 ? tipo - 1 : (PorDia->isChecked() ? 3 : -1));
}

// An empty code is accepted and just clears the name; profissionalValido is the one that refuses
// it.
bool TInsInter3::w_ProfissionalExit()
{
    const QString codigo = w_Profissional->text().trimmed();
    if (codigo.isEmpty()) {
        Profissional->clear();
        return true;
    }
    bool numero = false;
    const int medico = codigo.toInt(&numero);
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, ATIVO FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"));
    q.param(QStringLiteral("A_MEDICOS")).setValue(medico);
    q.execute();
    // Text that is not a number converts to 0, so the numeric flag is tested first and refuses it
    // whatever the query found for 0.
    if (!numero || !q.next()) {
        ui::Dialogs::error(QStringLiteral("Profissional não Cadastrado"));
        Profissional->clear();
        w_Profissional->clear();
        w_Profissional->setFocus();
        return false;
    }
    const QString nome = q.value(0).toString().trimmed();
    // Only an exact "N" refuses; a null or any other value passes as active. Unlike an unknown
    // code, an inactive one stays in the field.
    if (q.value(1).toString() == QLatin1String("N")) {
        ui::Dialogs::error(QStringLiteral("Profissional nº ") + codigo + QStringLiteral("-") + nome +
                           QStringLiteral("\rencontra-se Inativo"));
        Profissional->clear();
        w_Profissional->setFocus();
        return false;
    }
    Profissional->setText(nome);
    return true;
}

void TInsInter3::gravaIntervalo()
{
    namespace u = WS_UNIDADE;
    db::DataSet& ds = u::itens();
    // A row already being inserted or edited is left in its state; calling edit is needed only
    // when the dataset is browsing.
    if (ds.state() == db::State::Browse)
        ds.edit();
    u::campo("DATAINICIO").setValue(w_DataInicio->dateTime());
    u::campo("DATAFIM").setValue(w_DataFim->dateTime());
    if (w_TipoCob->currentIndex() >= 0)
        u::campo("TIPOCOB").setAsInteger(w_TipoCob->currentIndex() + 1);
}

bool TInsInter3::profissionalValido()
{
    if (w_Profissional->text().trimmed().isEmpty()) {
        ui::Dialogs::error(QStringLiteral("Profissional não Cadastrado"));
        w_Profissional->setFocus();
        return false;
    }
    return w_ProfissionalExit();
}

void TInsInter3::BtnOkClick()
{
    // Written before the professional is checked, so a refusal leaves the dialog open with the row
    // still pending, for another OK or for Cancel to discard.
    gravaIntervalo();
    const int horas = HorasEntre(w_DataFim->dateTime(), w_DataInicio->dateTime());
    if (horas > 0 && !profissionalValido())
        return;
    if (PorDia->isChecked())
        lancaPorDia(horas);
    else
        lancaPorUnidade(horas);
}

void TInsInter3::lancaPorDia(int horas)
{
    namespace u = WS_UNIDADE;
    db::DataSet& ds = u::itens();
    // One item for every calendar day the interval touches, whatever the times of day.
    const int dias = horas > 0 ? int(w_DataInicio->date().daysTo(w_DataFim->date())) : 0;
    if (dias > u::kMaximoDias) {
        ui::Dialogs::information(QStringLiteral("Intervalo Máximo é 30 dias"));
        ds.cancel();
        accept();
        return;
    }
    const QDateTime inicio = w_DataInicio->dateTime();
    // Code, start and professional are taken before the loop, because each append makes a new row
    // current.
    const QString codigo = u::campo("CODIGOAMB").asString();
    const int medico = w_Profissional->text().trimmed().toInt();
    try {
        db::UnitOfWork unidade(*Dados->conexoes().TransFatura);
        if (horas > 0) {
            u::campo("A_DATA").setValue(QDateTime(inicio.date(), QTime(0, 0)));
            u::campo("QUANTIDADE").setAsInteger(1);
            u::campo("A_MEDICOS").setAsInteger(medico);
        }
        // Thrown rather than returned so that it leaves the unit of work before commit: a zero on
        // the third day also gives up the two days already posted.
        if (u::campo("VALOR").asFloat() == 0)
            throw u::ValorZero{codigo};
        ds.post();
        // Starts at 1 because the row posted above is day 0. Each added row repeats the whole
        // interval in DATAINICIO and DATAFIM, and only A_DATA moves.
        for (int k = 1; k <= dias; ++k) {
            ds.append();
            u::campo("A_DATA").setValue(inicio.addDays(k));
            u::campo("DATAINICIO").setValue(inicio);
            u::campo("DATAFIM").setValue(w_DataFim->dateTime());
            u::campo("TIPOCOB").setAsInteger(4);
            u::campo("CODIGOAMB").setAsString(codigo);
            u::campo("QUANTIDADE").setAsInteger(1);
            u::campo("A_MEDICOS").setAsInteger(medico);
            if (u::campo("VALOR").asFloat() == 0)
                throw u::ValorZero{codigo};
            ds.post();
        }
        unidade.commit();
    } catch (const u::ValorZero& zero) {
        // The refused row is still pending and must be cancelled, or the dataset would stay in
        // insert or edit after the dialog closes.
        if (ds.state() != db::State::Browse)
            ds.cancel();
        ui::Dialogs::warning(QStringLiteral("Item ") + zero.codigo + QStringLiteral(" com valor zero não foi lançado"));
        accept();
        return;
    } catch (...) {
        // Any other failure also drops the pending row, then goes on to the caller without
        // reaching accept, so the dialog is not closed here.
        if (ds.state() != db::State::Browse)
            ds.cancel();
        throw;
    }
    accept();
}

void TInsInter3::lancaPorUnidade(int horas)
{
    namespace u = WS_UNIDADE;
    db::DataSet& ds = u::itens();
    const int tipo = w_TipoCob->currentIndex() + 1;
    if (tipo >= 1 && horas > 0) {
        // Integer division keeps whole units only: 30 hours give 30, 5, 2 or 1 for units 1 to 4,
        // and the 6 hours left over at 12 per unit are not counted.
        const int quantidade = tipo == 1 ? horas : tipo == 2 ? horas / 6 : tipo == 3 ? horas / 12 : horas / 24;
        u::campo("QUANTIDADE").setAsInteger(quantidade);
        u::campo("A_MEDICOS").setAsInteger(w_Profissional->text().trimmed().toInt());
    }
    if (u::campo("VALOR").asFloat() == 0) {
        // Read before the cancel, which discards the pending row the message has to name.
        const QString codigo = u::campo("CODIGOAMB").asString();
        ds.cancel();
        ui::Dialogs::warning(QStringLiteral("Item ") + codigo + QStringLiteral(" com valor zero não foi lançado"));
        accept();
        return;
    }
    ds.post();
    accept();
}

bool TInsInter3::eventFilter(QObject* alvo, QEvent* evento)
{
    // Returning true swallows the key, so Space opens the procedure lookup instead of being typed
    // into the code.
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (alvo == w_Profissional && tecla == Qt::Key_F1) {
            BuscaProfissional();
            return true;
        }
        if (alvo == w_Procedimento && (tecla == Qt::Key_F1 || tecla == Qt::Key_Space)) {
            BuscaProcedimento();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TInsInter3::BuscaProfissional()
{
    if (!consulta_)
        consulta_ = new TConsulta(this);
    consulta_->TeclaInicial.clear();
    consulta_->Label3->setText(QStringLiteral("Medicos"));
    if (consulta_->ShowModalParts() != 1)
        return;
    w_Profissional->setText(QString::number(consulta_->A_Medicos()));
    // Setting the text from code does not emit editingFinished, so the check that fills in the
    // name is called by hand.
    w_ProfissionalExit();
}

void TInsInter3::BuscaProcedimento()
{
    // Done at every opening and before the lookup is shown, since the period's plan may differ
    // from the one used last time.
    conta::PosicionaConvenio(*Dados, Dados->Inter2->field(QStringLiteral("CONVENIO")).asInteger());
    if (!consultaProc_)
        consultaProc_ = new TConsultaProc(this);
    if (consultaProc_->ShowModalParts() != 1)
        return;
    db::DataSet& ds = WS_UNIDADE::itens();
    if (ds.state() == db::State::Browse)
        ds.edit();
    WS_UNIDADE::campo("CODIGOAMB").setAsString(consultaProc_->CodigoAMB());
}

void TInsInter3::BtnCancelarClick()
{
    // Cancels only a pending insert or edit; a browsing dataset has nothing to discard.
    if (WS_UNIDADE::itens().state() != db::State::Browse)
        WS_UNIDADE::itens().cancel();
    reject();
}
