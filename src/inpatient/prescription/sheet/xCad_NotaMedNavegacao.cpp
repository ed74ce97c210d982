// Moving through the prescriptions (the list is newest first, the buttons follow the
// clinical order), the go-to box, the three stored numbers and the treatment boxes.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// A typed number, refused as the class library refuses a text that is not a whole number.
int numeroDigitado(const QString& texto)
{
    // toInt gives 0 on failure, so ok is what tells a typed 0 from a text that is no number. The
    // message quotes the text as typed, before trimming.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return n;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_NotaMed::PrimeiroClick()
{
    // The CCIH page is left before the row moves. The tab pointer is tested first because it may
    // be null.
    if (d_->TabCCIH && d_->PageControl1->currentWidget() == d_->TabCCIH)
        d_->PageControl1->setCurrentIndex(0);
    NotaMed->last();
    AposMover();
}

void TCad_NotaMed::AnteriorClick()
{
    if (d_->TabCCIH && d_->PageControl1->currentWidget() == d_->TabCCIH)
        d_->PageControl1->setCurrentIndex(0);
    // Anterior means earlier in clinical time, which in this list is the next row; ProximoClick
    // uses prior() for the same reason.
    NotaMed->next();
    AposMover();
}

void TCad_NotaMed::ProximoClick()
{
    if (d_->TabCCIH && d_->PageControl1->currentWidget() == d_->TabCCIH)
        d_->PageControl1->setCurrentIndex(0);
    NotaMed->prior();
    AposMover();
}

void TCad_NotaMed::UltimoClick()
{
    if (d_->TabCCIH && d_->PageControl1->currentWidget() == d_->TabCCIH)
        d_->PageControl1->setCurrentIndex(0);
    NotaMed->first();
    AposMover();
}

// Shared end of every move here: the four buttons, the go-to box and the stored numbers. The
// header is refreshed each time, while the chart and the prescription list are rebuilt only when
// their page is the one showing.
void TCad_NotaMed::AposMover()
{
    // Reaching a prescription without a validity start writes nothing: the header shows
    // the day before its end in its place (the field's display text).
    NotaMedDataChange();
    if (d_->TabGrafico && d_->PageControl1->currentWidget() == d_->TabGrafico)
        MontaGraficoSinais();
    if (d_->PageControl1->currentWidget() == d_->TabPrescricoes)
        AbreListaPrescricao();
}

void TCad_NotaMed::BuscaPeloCodigo()
{
    using WS_UNIDADE::numeroDigitado;
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    // Cancelling and confirming a blank box both end here quietly, so only a real text reaches the
    // number check and its refusal.
    if (!texto || texto->trimmed().isEmpty())
        return;
    const int numero = numeroDigitado(*texto);
    if (numero <= 0)
        return;
    // The search covers only the rows of the open list. When the number is not among them no
    // refresh runs, but the first page is still brought up.
    if (NotaMed->locate(QStringLiteral("A_NOTAMED"), numero))
        AposMover();
    d_->PageControl1->setCurrentIndex(0);
}

// One button both stores and recalls a number. Empty, it takes the current prescription: with 1520
// on screen it becomes 1520. Filled, it asks; Yes goes to the stored number, No replaces it with
// the current one, or blanks it when there is no row.
void TCad_NotaMed::BotaoNumeroClick(int i)
{
    QPushButton* b = d_->BotoesNumero[i];
    const bool temLinha = NotaMed->active() && !NotaMed->isEmpty();
    const QString atual = temLinha ? NotaMed->field(QStringLiteral("A_NOTAMED")).asString() : QString();
    if (b->text().isEmpty()) {
        b->setText(atual);
        return;
    }
    if (!ui::Dialogs::ask(QStringLiteral("Ir Para Prescrição Indicada?"))) {
        b->setText(atual);
        return;
    }
    const int guardado = b->text().toInt();
    // A stored number whose prescription is gone leaves the list as it is: nothing of
    // another patient is brought in its place.
    const bool existe = !db::scalar(*dados_.conexoes().Fatura,
                                    QStringLiteral("SELECT A_NOTAMED FROM NOTAMED WHERE A_NOTAMED = :N"),
                                    {{QStringLiteral("N"), guardado}}, dados_.conexoes().TransFatura)
                             .isNull();
    if (!existe) {
        ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
        return;
    }
    // The existence check above asked the database and not the open list, so a stored number need
    // not be among the loaded rows to be reached.
    EstreitaNaPrescricao(guardado);
    AposMover();
}

void TCad_NotaMed::CarregaTratamentos()
{
    if (habTratamentoPresc != QLatin1String("S"))
        return;
    // A row still being inserted counts as a row even when the list is otherwise empty, so a new
    // header gets its treatments too.
    const bool temLinha = NotaMed->active() && (!NotaMed->isEmpty() || NotaMed->state() == db::State::Insert);
    const QVariant cps = temLinha ? NotaMed->field(QStringLiteral("CODIGOCPS")).value() : QVariant();
    CPSTRATAMENTO->close();
    // This condition is also written by CODIGOCPSValidate into the same query; change both
    // together. The query is closed first, then gets its text, its parameter and is reopened.
    CPSTRATAMENTO->sql().setLine(2, QStringLiteral("WHERE I.CODIGOINT = :CODIGOCPS AND T.PRESCRICAO = 'S' AND "
                                                   "COALESCE(I.FATURANO, 0) = 0 AND I.A_DATAFIM IS NULL"));
    CPSTRATAMENTO->param(QStringLiteral("CODIGOCPS")).setValue(cps.isNull() ? QVariant(0) : cps);
    CPSTRATAMENTO->open();
    d_->dbTratamento->clear();
    // The name is what the user sees and the treatment code travels as item data, which findData
    // and currentData rely on.
    for (CPSTRATAMENTO->first(); !CPSTRATAMENTO->eof(); CPSTRATAMENTO->next())
        d_->dbTratamento->addItem(CPSTRATAMENTO->field(QStringLiteral("NOME")).asString(),
                              CPSTRATAMENTO->field(QStringLiteral("TRATAMENTO")).value());
    const int tratamento = temLinha ? NotaMed->field(QStringLiteral("TRATAMENTO")).asInteger() : 0;
    // A treatment that is not among the open ones gives index -1, so the box shows no choice while
    // its code still appears beside it. Code 0 stands for no treatment and shows as blank.
    d_->dbTratamento->setCurrentIndex(d_->dbTratamento->findData(tratamento));
    d_->w_Tratamento->setText(tratamento ? QString::number(tratamento) : QString());
}

void TCad_NotaMed::dbTratamentoChange()
{
    const QVariant chave = d_->dbTratamento->currentData();
    d_->w_Tratamento->setText(chave.toString());
    // Choosing from the list starts an edit when the row is only being viewed. w_TratamentoExit
    // does not: a typed code is written only if an insert or edit is already under way.
    if (NotaMed->state() == db::State::Browse && !NotaMed->isEmpty())
        NotaMed->edit();
    if (NotaMed->state() == db::State::Insert || NotaMed->state() == db::State::Edit)
        NotaMed->field(QStringLiteral("TRATAMENTO")).setValue(chave);
}

void TCad_NotaMed::w_TratamentoExit()
{
    using WS_UNIDADE::numeroDigitado;
    const QString texto = d_->w_Tratamento->text().trimmed();
    // Leaving the code box blank changes neither the list nor the field.
    if (texto.isEmpty())
        return;
    const int codigo = numeroDigitado(texto);
    d_->dbTratamento->setCurrentIndex(d_->dbTratamento->findData(codigo));
    if (NotaMed->state() == db::State::Insert || NotaMed->state() == db::State::Edit)
        NotaMed->field(QStringLiteral("TRATAMENTO")).setValue(codigo);
}
