/*
 * Turns the model's enumeration values into message texts. The XSD version and transaction lookups
 * use the enumerator's number as an index, so their tables must keep the order and length of the
 * enums in xTissTipos.h; the other two need no table.
 */
#include "billing/tiss/xTissTipos.h"

#include <array>

QString nomeVersaoXSD(TversionXSD versao)
{
    // v3_05_00 is number 9 and picks the last entry; at() throws std::out_of_range for a number
    // past the table.
    static const std::array<const char*, 10> nomes = {"v3_02_00", "v3_02_01", "v3_02_02", "v3_03_00", "v3_03_01",
                                                      "v3_03_02", "v3_03_03", "v3_04_00", "v3_04_01", "v3_05_00"};
    return QString::fromLatin1(nomes.at(std::size_t(versao)));
}

// The enum has one value, so the argument is not looked at.
QString nomeVersaoXSDSIB(TversionXSDSIB)
{
    return QStringLiteral("vSIB1_1");
}

// Any value other than v1_1 gives "v1_2".
QString nomeVersaoSOAP(TversionSOAP versao)
{
    return versao == v1_1 ? QStringLiteral("v1_1") : QStringLiteral("v1_2");
}

QString nomeTipoTransacao(Tdm_tipoTransacao tipo)
{
    // VERIFICA_ELEGIBILIDADE is number 6 and picks the seventh text. Leaving out an entry would
    // still compile, but shift the names after it.
    static const std::array<const char*, 25> nomes = {
        "ENVIO_LOTE_GUIAS", "ENVIO_ANEXO", "SOLIC_DEMONSTRATIVO_RETORNO", "SOLIC_STATUS_PROTOCOLO",
        "SOLICITACAO_PROCEDIMENTOS", "SOLICITA_STATUS_AUTORIZACAO", "VERIFICA_ELEGIBILIDADE", "CANCELA_GUIA",
        "COMUNICACAO_BENEFICIARIO", "RECURSO_GLOSA", "SOLIC_STATUS_RECURSO_GLOSA", "PROTOCOLO_RECEBIMENTO",
        "PROTOCOLO_RECEBIMENTO_ANEXO", "RECEBIMENTO_RECURSO_GLOSA", "DEMONSTRATIVO_ANALISE_CONTA",
        "DEMONSTRATIVO_PAGAMENTO", "DEMONSTRATIVO_ODONTOLOGIA", "SITUACAO_PROTOCOLO", "RESPOSTA_SOLICITACAO",
        "AUTORIZACAO_ODONTOLOGIA", "STATUS_AUTORIZACAO", "SITUACAO_ELEGIBILIDADE", "CANCELAMENTO_GUIA_RECIBO",
        "RECIBO_COMUNICACAO", "RESPOSTA_RECURSO_GLOSA"};
    return QString::fromLatin1(nomes.at(std::size_t(tipo)));
}
