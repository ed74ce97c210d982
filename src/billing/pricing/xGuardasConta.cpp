/*
 * Each check here either returns quietly or shows a message and throws db::Abort, so a caller runs
 * it before touching the row and has no result to test. The billing lock compares dates already
 * loaded in the datasets, while the appointment check may have to read the stored row. The notice
 * of a sent account only shows its text and leaves the refusal to the caller.
 */
#include "billing/pricing/xGuardasConta.h"

#include <QDate>

#include "billing/pricing/xConsultasPreco.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"

namespace conta {

void VerificaTrava(TDados& d, int numeroAmb, int numeroEme)
{
    const int tipo = d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
    const char* campo = tipo == 1 ? "TRAVAEM" : tipo == 2 ? "TRAVAEM1" : nullptr;
    // An attendance of any other type has no lock field and passes unchecked.
    if (!campo)
        return;
    VerificaTravaEm(tipo, d.Convenio->field(QString::fromLatin1(campo)).asDate(),
                    d.CPS1->field(QStringLiteral("A_DATA")).asDate(), numeroAmb, numeroEme);
}

void VerificaTravaEm(int tipo, const QDate& trava, const QDate& data, int numeroAmb, int numeroEme)
{
    if (tipo != 1 && tipo != 2)
        return;
    // The lock day itself is closed: under a lock of 31 March an attendance of 31 March is refused
    // and one of 1 April passes. Unless both dates are valid, nothing is refused.
    if (trava.isValid() && data.isValid() && data <= trava) {
        ui::Dialogs::error(QStringLiteral("Impossivel Modificar/Excluir em Data < que o limite\restabelecido p/ o "
                                          "Convêno ref. Atualização de Dados.\rConf. de Faturamento->Trava de "
                                          "Faturamento(%1)")
                               .arg(tipo == 1 ? numeroAmb : numeroEme));
        throw db::Abort();
    }
}

void VerificaAtendimentoFinalizado(TDados& d, TConsultasPreco& sql)
{
    const int marcacao = d.CPS1->field(QStringLiteral("MARCACAO")).asInteger();
    db::DataSet& carregada = *d.Marcacao;
    QVariant status;
    // The number is compared because the loaded row may belong to another appointment.
    if (carregada.active() && !carregada.isEmpty() && carregada.field(QStringLiteral("NUMERO")).asInteger() == marcacao)
        status = carregada.field(QStringLiteral("STATUS")).value();
    else
        status = sql.valor(QStringLiteral("SELECT STATUS FROM MARCACAO WHERE NUMERO = :N"), {{"N", marcacao}});
    if (!status.isNull() && status.toInt() == 4) {
        ui::Dialogs::warning(QStringLiteral("Atenção\rNão é possivel modificar atendimento\rpois o mesmo já se "
                                            "encontra finalizado!"));
        throw db::Abort();
    }
}

QString MensagemContaEnviada()
{
    return QStringLiteral("Conta já enviada!\rContacte com o Faturamento");
}

void AvisaContaEnviada()
{
    ui::Dialogs::information(MensagemContaEnviada());
}

}  // namespace conta
