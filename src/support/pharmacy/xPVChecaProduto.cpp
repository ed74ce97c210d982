/*
 * Decides whether a product or kit may go on a line of a request, by reading its flags from the
 * database and comparing them with the request's context in DestinoDaLinha. A refusal shows its
 * box and leaves by exception, so the statements after it run only for an item that passed; a
 * warning lets the line go on. The exception to this is the balance check, which returns its
 * verdict and leaves stopping the line to the caller. Queries run on the connection and
 * transaction the caller supplies, so they see that transaction's uncommitted work.
 */
#include "support/pharmacy/xPVChecaProduto.h"

#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

QString SI(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Starts with a line break, so it can be appended straight to a message that has none at its end.
const QString kFimEstoque = SI("\rDúvidas, entre em contato com o setor\rdo Estoque");

}  // namespace WS_UNIDADE
}  // namespace

namespace farmacia {

ProdutoAceito ChecaProdutoDaLinha(const DestinoDaLinha& destino, int produto)
{
    using WS_UNIDADE::kFimEstoque;
    using WS_UNIDADE::SI;
    const int estoque = destino.numeroEstoque;
    db::Statement q(*destino.estoque, destino.transEstoque);
    // Both joins are LEFT so that a product without a measure or a row for this room still
    // returns. The room is matched in the ON clause: in the WHERE, a product missing from the room
    // would be reported as not registered.
    q.setSql(QStringLiteral("SELECT P.A_NOME, P.ATIVO, P.EMERGENCIA, P.PODESOLICITAR, P.PODEPACIENTE,"
                            " CAST(P.TEMPO AS DOUBLE PRECISION), M.NOME,"
                            " S.STOK, S.MOVIMENTO, S.ATIVO FROM PRODUTOS P"
                            " LEFT JOIN MEDIDAS M ON (M.UNIDADE = P.COD_EMBALAGEM)"
                            " LEFT JOIN PRODSTOK S ON (S.PRODUTO = P.NUMERO AND S.STOK = :STOK)"
                            " WHERE P.NUMERO = :N"));
    q.param(QStringLiteral("STOK")).setValue(estoque);
    q.param(QStringLiteral("N")).setValue(produto);
    q.execute();
    if (!q.next())
        ui::Dialogs::refuse(ui::Information, SI("Produto não Cadastrado!"));
    const auto texto = [&q](int c) { return q.value(c).toString().trimmed(); };
    ProdutoAceito aceito{texto(0), texto(6)};
    const QString ativo = texto(1), emergencia = texto(2), podeSolicitar = texto(3), podePaciente = texto(4);
    const double tempo = q.value(5).toDouble();
    // The join equates S.STOK with the room number, so a null here means the room has no row for
    // the product. The room's own flags are then not tested.
    const bool temEstoque = !q.value(7).isNull();
    const QString movimento = texto(8), ativoEstoque = texto(9);
    // Everything needed has been copied out by now, so the cursor doesn't stay open behind a
    // message box or the plan query.
    q.close();

    const QString& nome = aceito.nome;
    const bool completa = !destino.soCadastro;
    // The room's movement block doesn't hold for transfers, nor for requests that ask for the
    // catalogue checks only.
    if (completa && temEstoque && movimento == QLatin1String("N") && !destino.transferencia)
        ui::Dialogs::refuse(ui::Information, SI("Não é permitida movimentação deste produtos\r") + nome +
                                                 QStringLiteral("\r") + SI("para o estoque ") + QString::number(estoque));
    // Here only an exact "S" passes, so a null or blank ATIVO refuses the product. The other flags
    // work the other way round: they stop a line on a given letter and let a blank through.
    if (ativo != QLatin1String("S"))
        ui::Dialogs::refuse(ui::Information, SI("Produto encontra-se desativado.") + kFimEstoque);
    if (temEstoque && ativoEstoque == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Information,
                            SI("Produto encontra-se desativado.\rPara o Estoque ") + QString::number(estoque));
    if (completa && podeSolicitar == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Information, SI("Produto Bloqueado para ser Solicitado.") + kFimEstoque);
    // PODEPACIENTE has two restricting letters: "N" bars the product from requests with an
    // attendance, and "P" bars it from those without one, transfers excepted. The "N" test applies
    // even under soCadastro, the "P" test doesn't.
    if (podePaciente == QLatin1String("N") && destino.comAtendimento)
        ui::Dialogs::refuse(ui::Information, SI("Produto não pode ser solicitado para Paciente") + kFimEstoque);
    if (completa && podePaciente == QLatin1String("P") && !destino.comAtendimento && !destino.transferencia)
        ui::Dialogs::refuse(ui::Information, SI("Produto só pode ser dispensado para Paciente") + kFimEstoque);
    if (completa && destino.comAtendimento && destino.tipoAtendimento == SI("Emergência") &&
        emergencia == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Information, SI("Atenção!\r") + nome + QStringLiteral("\r") +
                                                 SI("Esse Item Não Pode ser dispensado para o Setor de Emergência") +
                                                 QStringLiteral("\r") + SI("Imcompátivel com tipo de Atendimento"));
    // Only a reminder: earlier dispensings aren't looked up. A TEMPO of 30 shows "a cada 30 dias",
    // and a null reads as 0 and stays silent.
    if (tempo != 0 && destino.comAtendimento)
        ui::Dialogs::warning(SI("Atenção esse produto só pode ser dispensados a cada ") + QString::number(tempo) +
                             QStringLiteral(" dias"));
    // Runs last, so a product already refused by its own flags never reaches the plan query on the
    // principal database.
    if (completa && destino.comAtendimento)
        ChecaRestricaoConvenio(destino, produto);
    return aceito;
}

void ChecaRestricaoConvenio(const DestinoDaLinha& destino, int produto)
{
    using WS_UNIDADE::SI;
    db::Statement q(*destino.principal, destino.transPrincipal);
    q.setSql(QStringLiteral("SELECT INTER, AMBUL, EMERG, OBSERVACAO FROM MATMEDCONVREST"
                            " WHERE CODIGOMM = :P AND CONVENIO = :C"));
    q.param(QStringLiteral("P")).setValue(produto);
    q.param(QStringLiteral("C")).setValue(destino.convenio);
    q.execute();
    // No row for this product and plan means no restriction.
    if (!q.next())
        return;
    const QString inter = q.value(0).toString().trimmed(), ambul = q.value(1).toString().trimmed(),
                  emerg = q.value(2).toString().trimmed(), nota = q.value(3).toString().trimmed();
    q.close();
    const QString naoCobrar = SI("Item de Mat/Med. não deve ser cobrado para o Convênio!\r") + nota;
    const QString restricao = SI("Item de Mat/Med. com restrição para o Convênio!\r") + nota;
    // The inpatient column is the default, so a tipoAtendimento that is neither of the two names
    // below, an empty one included, is judged as an inpatient's.
    QString flag = inter;
    bool internado = false;
    if (destino.tipoAtendimento == SI("Ambulatório"))
        flag = ambul;
    else if (destino.tipoAtendimento == SI("Emergência"))
        flag = emerg;
    else
        internado = true;
    // "S" and an empty flag allow the item silently, whatever the kind of attendance; of the
    // other letters an inpatient's warns only for "X".
    if (flag == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Warning, naoCobrar);
    // For example, an "X" warns for all three kinds, while a letter such as "Z" warns an
    // outpatient or emergency request and passes silently for an inpatient. "M" has its own text,
    // and the others share the wording of the "N" refusal.
    if (flag == QLatin1String("M"))
        ui::Dialogs::warning(restricao);
    else if (internado ? flag == QLatin1String("X") : !flag.isEmpty() && flag != QLatin1String("S"))
        ui::Dialogs::warning(naoCobrar);
}

void ChecaQuantidadeMaxima(const DestinoDaLinha& destino, int produto, double quantidade)
{
    const QVariant maximo = db::scalar(
        *destino.estoque,
        QStringLiteral("SELECT CAST(QTDSOLMAX AS DOUBLE PRECISION) FROM PRODSTOK WHERE PRODUTO = :P AND STOK = :S"),
        {{QStringLiteral("P"), produto}, {QStringLiteral("S"), destino.numeroEstoque}}, destino.transEstoque);
    // A null, zero or negative maximum sets no limit, and the limit itself is allowed: with a
    // maximum of 10, a line of 10 passes and one of 10.5 is refused. Only this line's quantity is
    // compared, not the sum of lines for the same product.
    if (!maximo.isNull() && maximo.toDouble() > 0 && quantidade > maximo.toDouble())
        ui::Dialogs::refuse(ui::Warning,
                            WS_UNIDADE::SI("Quantidade máxima solicitada permitida p/ este produto neste estoque é de ") +
                                QString::number(maximo.toDouble()));
}

// Unlike the other checks this one doesn't throw. A caller that ignores a true result would write
// the line after the error box. With a balance of 5, a quantity of 5 leaves 0 and passes, while 6
// leaves -1 and is caught.
bool RecusaSaldoNegativo(const QString& modo, int produto, const QString& nome, double saldo, double quantidade)
{
    using WS_UNIDADE::SI;
    // Any other mode, an empty one included, turns the check off.
    if (modo != QLatin1String("S") && modo != QLatin1String("A"))
        return false;
    // The line's own quantity is what would take the balance below zero.
    if (saldo - quantidade >= 0)
        return false;
    const QString item = SI("O item ") + QString::number(produto) + QStringLiteral(" - ") + nome + QStringLiteral("\r");
    if (modo == QLatin1String("S")) {
        ui::Dialogs::error(item + SI("não pode ser solicitado ao estoque, pois deixará") + QStringLiteral("\r") +
                           SI("o saldo negativo.") + QStringLiteral("\r") +
                           SI("O sistema no momento está configurado para não") + QStringLiteral("\r") +
                           SI("permitir deixar os saldos do estoque negativos.") + QStringLiteral("\r") +
                           SI("Parametro = SaldoNegPedido"));
        return true;
    }
    ui::Dialogs::warning(item + SI("não deve ser solicitado ao estoque, pois deixará o saldo negativo.") +
                         QStringLiteral("\r") + SI("Isto somente é uma Aviso."));
    return false;
}

void ChecaMedicacaoTecEnfermagem(const DestinoDaLinha& destino, int usuario, int produto)
{
    const QVariant funcao =
        db::scalar(*destino.principal, QStringLiteral("SELECT FUNCAO FROM USUARIOS WHERE CODIGO = :U"),
                   {{QStringLiteral("U"), usuario}}, destino.transPrincipal);
    // The user's function is tested first, so the product query runs only for technicians. The
    // match is exact after trimming, case included.
    if (funcao.toString().trimmed() != QLatin1String("TEC DE ENFERMAGEM"))
        return;
    // A medicine is recognised by the name of its class, so the inner join leaves a product
    // without a matching class free to be requested.
    const QVariant medicamento =
        db::scalar(*destino.estoque,
                   QStringLiteral("SELECT FIRST 1 1 FROM PRODUTOS P INNER JOIN CLASSES C ON (C.CLASSE = P.TIPO)"
                                  " WHERE P.NUMERO = :P AND C.NOME = 'MEDICAMENTO'"),
                   {{QStringLiteral("P"), produto}}, destino.transEstoque);
    if (!medicamento.isNull())
        ui::Dialogs::refuse(ui::Warning,
                            WS_UNIDADE::SI("Você não está autorizado(a) a solicitar medicação. Por favor, solicite a "
                                           "um enfermeiro(a). Para informações informe ao administrador do sistema!"));
}

QString ChecaKitDaLinha(const DestinoDaLinha& destino, int kit)
{
    db::Statement q(*destino.principal, destino.transPrincipal);
    q.setSql(QStringLiteral("SELECT NOME, ATIVO FROM PACOTE1 WHERE PACOTE = :P"));
    q.param(QStringLiteral("P")).setValue(kit);
    q.execute();
    if (!q.next())
        ui::Dialogs::refuse(ui::Warning, WS_UNIDADE::SI("Kit não Cadastrado!"));
    const QString nome = q.value(0).toString().trimmed();
    const QString ativo = q.value(1).toString().trimmed();
    q.close();
    // Only "N" makes a kit inactive. A blank ATIVO passes, unlike a product's in
    // ChecaProdutoDaLinha.
    if (ativo == QLatin1String("N"))
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Kit Inativo!"));
    // The name is cut to 30 characters, so a caller may get a shorter text than PACOTE1 holds.
    return nome.left(30);
}

}  // namespace farmacia
