/*
 * Configures the shared dialog TTransfTratamentos for the materials and medicines of INTER32: the
 * base copies the settings when it is built and calls back here after each committed change.
 */
#include "billing/extratos/xTransfTrat.h"


#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

TTransfTratamentos::Variante variante()
{
    // The select ends without a WHERE because AtualizarClick appends one that names the alias I.
    // INTER3NO and A_DATA must stay in it, since the grid's update and delete find the row by the
    // former and write the latter.
    return {.objeto = "TransfTrat",
            .titulo = QStringLiteral("Transferência de Mat/Med entre Tratamentos"),
            .tabela = QStringLiteral("INTER32"),
            .procedimento = QStringLiteral("MUDATRATAMENTO"),
            .comUsuario = true,
            .parametroMudar = QStringLiteral("MudarDataMM"),
            .origemSoSemDataDia = true,
            .horaComSegundos = true,
            .sucesso = QStringLiteral("Mat/Med Transferidos com sucesso"),
            .vazio = QStringLiteral("Nenhum item encontrado no período"),
            .exigeLista = false,
            .editaLista = true,
            .selectItens = QStringLiteral(
                "SELECT I.INTER3NO, I.CODIGOINT, I.TRATAMENTO, I.A_DATA, I.A_HORA, I.CODIGOMM, M.A_NOME, I.QUANTIDADE, "
                "I.VALOR, I.CODIGO, I.TOTAL, I.LIQUIDO, I.UNIDADENEGOCIO, I.A_MEDICOS, I.COBRAR, I.USER1, I.DATA1, "
                "I.VERSAO, I.IP FROM INTER32 I LEFT JOIN MATMED M ON (M.CODIGOMM = I.CODIGOMM) "
                "LEFT JOIN MEDICOS D ON (D.A_MEDICOS = I.A_MEDICOS)")};
}

}  // namespace WS_UNIDADE
}  // namespace

TTransfTrat::TTransfTrat(QWidget* parent) : TTransfTratamentos(WS_UNIDADE::variante(), parent) {}

TTransfTrat& TTransfTrat::Instancia()
{
    return impresso_internacao::Mantido<TTransfTrat>();
}

void TTransfTrat::reabreItensDoRegistro()
{
    // Closing first makes the open run the query again, so the record shows the rows just changed.
    Dados->Inter32->close();
    Dados->Inter32->open();
}
