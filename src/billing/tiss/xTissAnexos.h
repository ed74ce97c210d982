// The annex batch: initial dental situation, radiotherapy, chemotherapy and OPME annexes.
// The chemotherapy annex also travels inside SP/SADT requests as a clinical annex.
#pragma once

#include "billing/tiss/xTissGuias.h"

// Unlike the other three annexes, this one has no TcabecalhoAnexo or TbeneficiarioDados: the guide
// numbers, the name and the card number are its own fields, so a change to the common header does
// not reach it.
class TanexoSituacaoInicial : public TPersistent {
public:
    TISS_PERSISTENTE(TanexoSituacaoInicial)

    QString registroANS;
    QString numeroGuiaAnexo;
    QString numeroGuiaReferenciada;
    QString numeroGuiaOperadora;
    QString nomeBeneficiario;
    QString numeroCarteira;
    TsituacaoInicial situacaoInicial;
};

// Header held by the radiotherapy, chemotherapy and OPME annexes; a field added here appears in
// all three.
class TcabecalhoAnexo : public TPersistent {
public:
    TISS_PERSISTENTE(TcabecalhoAnexo)

    QString registroANS;
    QString numeroGuiaAnexo;
    QString numeroGuiaReferenciada;
    QString numeroGuiaOperadora;
    QDate dataSolicitacao;
    QString senha;
    // A QDate starts null, so an annex not yet authorized has an invalid date here and not some
    // default day; check isValid() before formatting it.
    QDate dataAutorizacao;
};

// One type for the requester in three annexes, under the name medicoSolicitante in two of them and
// profissionalSolicitante in the OPME one.
class TanexoSolicitante : public TPersistent {
public:
    TISS_PERSISTENTE(TanexoSolicitante)

    QString nomeProfissional;
    QString telefoneProfissional;
    QString emailProfissional;
};

// Age and sex only; the chemotherapy annex uses TdadosComplementaresBeneficiario, which adds the
// body measures.
class TdadosComplementaresBeneficiarioRadio : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosComplementaresBeneficiarioRadio)

    quint16 idade = 0;
    QString sexo;
};

// Diagnosis common to radiotherapy and chemotherapy. Each of them embeds it as a member and adds
// its own fields beside it, so it is reached through diagRadio or diagQuimio.
class TdiagnosticoOncologico : public TPersistent {
public:
    TISS_PERSISTENTE(TdiagnosticoOncologico)

    QDate dataDiagnostico;
    QString diagnosticoCID;
    QString estadiamento;
    QString finalidade;
    // Kept as text, so an unfilled value (empty) stays distinct from a filled "0", which the
    // numeric fields of these annexes cannot express.
    QString ecog;
    QString diagnosticoHispatologico;
    QString infoRelevantes;
};

class TdiagnosticoOncologicoRadio : public TPersistent {
public:
    TISS_PERSISTENTE(TdiagnosticoOncologicoRadio)

    TdiagnosticoOncologico diagRadio;
    QString diagnosticoImagem;
};

// Each earlier treatment is a text paired with its own date. The chemotherapy counterpart pairs
// surgery with irradiation instead.
class TtratamentosAnterioresRadio : public TPersistent {
public:
    TISS_PERSISTENTE(TtratamentosAnterioresRadio)

    QString cirurgia;
    QDate dataCirurgia;
    QString quimioterapia;
    QDate dataQuimioterapia;
};

// Describes a single procedure, not a list.
class TprocedimentosComplementares : public TPersistent {
public:
    TISS_PERSISTENTE(TprocedimentosComplementares)

    QDate dataProvavel;
    TprocedimentoDados identificacao;
    // Currency serves here as a decimal quantity, not as money.
    util::Currency quantidade;
};

// The parts are held by value, so they exist, empty, as soon as the annex does and need no null
// check.
class TanexoSolicitacaoRadio : public TPersistent {
public:
    TISS_PERSISTENTE(TanexoSolicitacaoRadio)

    TcabecalhoAnexo cabecalhoAnexo;
    TbeneficiarioDados dadosBeneficiario;
    TdadosComplementaresBeneficiarioRadio dadosComplementaresBeneficiario;
    TanexoSolicitante medicoSolicitante;
    TdiagnosticoOncologicoRadio diagnosticoOncologicoRadio;
    TtratamentosAnterioresRadio tratamentosAnteriores;
    TprocedimentosComplementares procedimentosComplementares;
    // Zero is the starting value of these four counts, so a zero does not tell "not filled" from
    // "none"; each holds at most 65535.
    quint16 numeroCampos = 0;
    quint16 doseCampo = 0;
    quint16 doseTotal = 0;
    quint16 nrDias = 0;
    QDate dtPrevistaInicio;
    QString observacao;
};

// Wider than the radiotherapy version: the measures are decimals, the age a whole number.
class TdadosComplementaresBeneficiario : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosComplementaresBeneficiario)

    util::Currency peso;
    util::Currency altura;
    util::Currency superficieCorporal;
    quint16 idade = 0;
    QString sexo;
};

// Adds the tumour, node and metastasis texts and the therapy plan to the common diagnosis.
class TdiagnosticoOncologicoQuimioterapia : public TPersistent {
public:
    TISS_PERSISTENTE(TdiagnosticoOncologicoQuimioterapia)

    TdiagnosticoOncologico diagQuimio;
    QString tumor;
    QString nodulo;
    QString metastase;
    QString tipoQuimioterapia;
    QString planoTerapeutico;
};

// Holds one drug, with its procedure identification, dose and route.
class TdrogasSolicitadas : public TPersistent {
public:
    TISS_PERSISTENTE(TdrogasSolicitadas)

    QDate dataProvavel;
    TprocedimentoDados identificacao;
    util::Currency qtDoses;
    QString unidadeMedida;
    QString viaAdministracao;
    // Eight bits: the range is 0 to 255, and a larger number wraps on conversion, so 300 would
    // become 44.
    quint8 frequencia = 0;
};

class TtratamentosAnterioresQuimio : public TPersistent {
public:
    TISS_PERSISTENTE(TtratamentosAnterioresQuimio)

    QString cirurgia;
    QDate dataCirurgia;
    QString areaIrradiada;
    QDate dataIrradiacao;
};

// This annex is also used inside SP/SADT requests, so a change to its fields touches both uses.
class TanexoSolicitacaoQuimio : public TPersistent {
public:
    TISS_PERSISTENTE(TanexoSolicitacaoQuimio)

    TcabecalhoAnexo cabecalhoAnexo;
    TbeneficiarioDados dadosBeneficiario;
    TdadosComplementaresBeneficiario dadosComplementaresBeneficiario;
    TanexoSolicitante medicoSolicitante;
    TdiagnosticoOncologicoQuimioterapia diagnosticoOncologicoQuimioterapia;
    TdrogasSolicitadas drogasSolicitadas;
    TtratamentosAnterioresQuimio tratamentosAnteriores;
    // The two cycle counts are 8-bit, up to 255, while the day counts below them are 16-bit.
    quint8 numeroCiclos = 0;
    quint8 cicloAtual = 0;
    quint16 diasCicloAtual = 0;
    quint16 intervaloCiclos = 0;
    QString observacao;
};

class TopmeSolicitadas : public TPersistent {
public:
    TISS_PERSISTENTE(TopmeSolicitadas)

    TprocedimentoDados identificacaoOPME;
    QString opcaoFabricante;
    // A whole number of units, unlike the decimal dose and procedure quantities of the other
    // annexes.
    quint16 quantidadeSolicitada = 0;
    util::Currency valorSolicitado;
    QString registroANVISA;
    QString codigoRefFabricante;
    QString autorizacaoFuncionamento;
};

// Carries no age, sex or diagnosis; the request rests on the two free texts of justification and
// material.
class TanexoSolicitacaoOPME : public TPersistent {
public:
    TISS_PERSISTENTE(TanexoSolicitacaoOPME)

    TcabecalhoAnexo cabecalhoAnexo;
    TbeneficiarioDados dadosBeneficiario;
    TanexoSolicitante profissionalSolicitante;
    QString justificativaTecnica;
    QString especificacaoMaterial;
    TopmeSolicitadas opmeSolicitadas;
    QString observacao;
};

// One slot for each kind of annex, all present at once. Nothing here marks which one is filled, so
// the code that uses it has to know which to take.
class TanexosGuiasTISS : public TPersistent {
public:
    TISS_PERSISTENTE(TanexosGuiasTISS)

    TanexoSituacaoInicial anexoSituacaoInicial;
    TanexoSolicitacaoRadio anexoSolicitacaoRadio;
    TanexoSolicitacaoQuimio anexoSolicitacaoQuimio;
    TanexoSolicitacaoOPME anexoSolicitacaoOPME;
};

class TloteAnexos : public TPersistent {
public:
    TISS_PERSISTENTE(TloteAnexos)

    QString numeroLote;
    TanexosGuiasTISS anexosGuiasTiss;
};
