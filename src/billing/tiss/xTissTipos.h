// The enumerations of the TISS model and their texts as the messages write them.
#pragma once

#include <QString>

// boNone is 0, boTrue 1 and boFalse 2, so boFalse used as a plain condition counts as true;
// compare with the enumerator instead.
enum Tst_logico { boNone, boTrue, boFalse };

// nomeVersaoXSD indexes its table with these numbers, so a new version goes in both places at the
// same position.
enum TversionXSD { v3_02_00, v3_02_01, v3_02_02, v3_03_00, v3_03_01, v3_03_02, v3_03_03, v3_04_00, v3_04_01, v3_05_00 };

// Unscoped, so v1_1 and v1_2 cannot be declared again in the same scope.
enum TversionSOAP { v1_1, v1_2 };

enum TversionXSDSIB { vSIB1_1 };

enum Tdm_tipoTransacaoSIB { SIB };

// Numbered from 0 to 24 in this order, which the table in nomeTipoTransacao repeats.
enum Tdm_tipoTransacao {
    ENVIO_LOTE_GUIAS,
    ENVIO_ANEXO,
    SOLIC_DEMONSTRATIVO_RETORNO,
    SOLIC_STATUS_PROTOCOLO,
    SOLICITACAO_PROCEDIMENTOS,
    SOLICITA_STATUS_AUTORIZACAO,
    VERIFICA_ELEGIBILIDADE,
    CANCELA_GUIA,
    COMUNICACAO_BENEFICIARIO,
    RECURSO_GLOSA,
    SOLIC_STATUS_RECURSO_GLOSA,
    PROTOCOLO_RECEBIMENTO,
    PROTOCOLO_RECEBIMENTO_ANEXO,
    RECEBIMENTO_RECURSO_GLOSA,
    DEMONSTRATIVO_ANALISE_CONTA,
    DEMONSTRATIVO_PAGAMENTO,
    DEMONSTRATIVO_ODONTOLOGIA,
    SITUACAO_PROTOCOLO,
    RESPOSTA_SOLICITACAO,
    AUTORIZACAO_ODONTOLOGIA,
    STATUS_AUTORIZACAO,
    SITUACAO_ELEGIBILIDADE,
    CANCELAMENTO_GUIA_RECIBO,
    RECIBO_COMUNICACAO,
    RESPOSTA_RECURSO_GLOSA,
};

// The identifier of each value, as declared ("v3_05_00", "VERIFICA_ELEGIBILIDADE").
QString nomeVersaoXSD(TversionXSD versao);
QString nomeVersaoXSDSIB(TversionXSDSIB versao);
QString nomeTipoTransacao(Tdm_tipoTransacao tipo);
QString nomeVersaoSOAP(TversionSOAP versao);
