// The prints of the receipts control: the current receipt or promissory note, or every
// listed one in turn.
#include "billing/recibos/xControleRecibos.h"

#include <QCheckBox>
#include <QLineEdit>

#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xGravaAtendimento.h"
#include "billing/recibos/xNotaPromissoria.h"
#include "billing/recibos/xRelReciboC.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// A print that fails shows the form's message and leaves the receipts as they were; a
// refusal that showed its own message stops the command.
template <class Passo>
bool semFalha(const QString& mensagemErro, Passo passo)
{
    try {
        passo();
        return true;
    } catch (const db::Abort&) {
        // This handler must stand before the catch-all, which would otherwise add a second message
        // to the one already shown and let the command go on.
        throw;
    } catch (...) {
        // The exception ends here, so callers learn of the failure only through the returned
        // false.
        ui::Dialogs::error(mensagemErro);
        return false;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

bool TControleRecibos::imprimeRecibo(bool direto, bool segundaVia, const QString& mensagemErro)
{
    return WS_UNIDADE::semFalha(mensagemErro, [&] {
        if (!RelReciboC)
            RelReciboC = std::make_unique<TRelReciboC>();
        // The report object is kept between prints, so every field has to be filled again each
        // time or the previous receipt's data would appear.
        TRelReciboC& rel = *RelReciboC;
        rel.CpfCnpj = w_CpfCnpj->text().trimmed();
        rel.Seleciona(Recibo->field(QStringLiteral("INDICE")).asInteger());
        // Two names go to the report: this one from the stored receipt, the next from the payer
        // box, which is empty when the user ticked the removal of the name.
        rel.wNomePaciente = Recibo->field(QStringLiteral("A_NOME")).asString();
        rel.NomePaciente = w_NomePaciente->text();
        rel.Titular = w_titular->text();
        rel.Referente = Recibo->field(QStringLiteral("REFERENTE")).asString();
        rel.Imprime(direto, segundaVia);
    });
}

bool TControleRecibos::imprimeNota(bool direto, bool atualizaSituacao, const QString& mensagemErro)
{
    return WS_UNIDADE::semFalha(mensagemErro, [&] {
        if (!NotaPromissoria)
            NotaPromissoria = std::make_unique<TNotaPromissoria>();
        TNotaPromissoria& nota = *NotaPromissoria;
        // The issuer's name comes from the payer box, while the CPF is read from the stored
        // receipt, so clearing the boxes removes only the name.
        nota.W_EMITENTE->caption = w_NomePaciente->text();
        nota.w_CPF->caption = FormataCPF(Recibo->field(QStringLiteral("CPFCNPJ")).asString());
        nota.Titular = w_titular->text();
        nota.wNomePaciente = Recibo->field(QStringLiteral("A_NOME")).asString();
        // Currency holds four decimals, so the value is brought to cents before it becomes a
        // double: 123.4567 goes to the note as 123.46.
        nota.Val = Recibo->field(QStringLiteral("VALOR")).asCurrency().roundedToCents().toDouble();
        nota.Data = Recibo->field(QStringLiteral("DATA")).asDateTime();
        nota.w_CPS->caption = QStringLiteral("Nº") + Recibo->field(QStringLiteral("CPS")).asString();
        // The issuer's address is the attendance's patient's.
        Dados->FixaPaciente(QString::number(codigopac));
        // The attendance is updated only after this returns, so a failed print leaves its
        // situation unchanged. A failure of the update itself is reported with the same print
        // message.
        nota.Imprime(direto);
        if (atualizaSituacao)
            GravaNoAtendimento(Recibo->field(QStringLiteral("CPS")).asInteger(), ColunaAtendimento::Situacao,
                               QStringLiteral("2"));
    });
}

void TControleRecibos::ImprimirClick()
{
    // A row still being edited or inserted is not printed, since its values are not yet saved.
    if (!Recibo->active() || Recibo->isEmpty() || Recibo->state() != db::State::Browse)
        return;
    // The payment form decides between receipt and note. Only a note printed from here updates the
    // attendance's situation; printing all passes false.
    if (Recibo->field(QStringLiteral("FORMAP")).asString() != recibos::kNotaPromissoria)
        imprimeRecibo(cbDireto->isChecked(), cb2Via->isChecked(), QStringLiteral("Erro ao Imprimir"));
    else
        imprimeNota(cbDireto->isChecked(), true, QStringLiteral("Erro ao Imprimir"));
}

void TControleRecibos::BitBtn11Click()
{
    if (!Recibo->active() || Recibo->isEmpty() || Recibo->state() != db::State::Browse)
        return;
    // Closing each preview must not run the opening steps again.
    ativacaoSuspensa_ = true;
    // The destructor lifts the suspension on every way out, including a refusal thrown from a
    // print; left on, it would keep the opening steps from running at later activations.
    struct Retoma {
        bool& suspensa;
        ~Retoma() { suspensa = false; }
    } retoma{ativacaoSuspensa_};
    // The numbers are listed first and each row is located again, so a print that moves the cursor
    // cannot make the loop skip or repeat a receipt.
    std::vector<int> indices;
    for (Recibo->first(); !Recibo->eof(); Recibo->next())
        indices.push_back(Recibo->field(QStringLiteral("INDICE")).asInteger());
    // The results of the prints are not looked at: after a failure and its message the loop goes
    // on with the next receipt, whereas a refusal ends the whole run.
    for (int indice : indices) {
        Recibo->locate(QStringLiteral("INDICE"), indice);
        if (Recibo->field(QStringLiteral("FORMAP")).asString() != recibos::kNotaPromissoria)
            imprimeRecibo(cbDireto->isChecked(), cbDiretoTodos->isChecked(), QStringLiteral("Erro ao Imprimir Recibo"));
        else
            imprimeNota(cbDiretoTodos->isChecked(), false, QStringLiteral("Erro ao Imprimir Nota Promissoria"));
    }
    Recibo->first();
}
