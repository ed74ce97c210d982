/*
 * Configures the shared dialog TTransfTratamentos for the procedures and fees of INTER3, with a
 * read-only list and a move that needs that list refreshed first.
 */
#include "billing/extratos/xTransfTratProc.h"


#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

TTransfTratamentos::Variante variante()
{
    // The two empty messages make a move end silently, whatever its count. With comUsuario false
    // the procedure is called with five arguments; setting it to true would add a sixth, which the
    // procedure itself must accept.
    return {.objeto = "TransfTratProc",
            .titulo = QStringLiteral("Transferência de Procedimento/Taxa entre Tratamentos"),
            .tabela = QStringLiteral("INTER3"),
            .procedimento = QStringLiteral("MUDATRATAMENTOPROC"),
            .comUsuario = false,
            .parametroMudar = QStringLiteral("MudarDataProc"),
            .origemSoSemDataDia = false,
            .horaComSegundos = false,
            .sucesso = {},
            .vazio = {},
            .exigeLista = true,
            .editaLista = false,
            .selectItens = QStringLiteral(
                "SELECT I.INTER3NO, I.CODIGOINT, I.TRATAMENTO, I.A_DATA, I.A_HORA, I.CODIGOSERV, S.A_NOME, "
                "I.QUANTIDADE, I.VALOR, I.LIQUIDO AS TOTAL, I.LIQUIDO, I.CODIGO "
                "FROM INTER3 I LEFT JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV)")};
}

}  // namespace WS_UNIDADE
}  // namespace

TTransfTratProc::TTransfTratProc(QWidget* parent) : TTransfTratamentos(WS_UNIDADE::variante(), parent) {}

TTransfTratProc& TTransfTratProc::Instancia()
{
    return impresso_internacao::Mantido<TTransfTratProc>();
}

void TTransfTratProc::reabreItensDoRegistro()
{
    // Runs after the commit, and the close comes first so that the open reads the rows anew.
    Dados->Inter3->close();
    Dados->Inter3->open();
}
