// Procedure requests, status requests, guide cancellation, eligibility check, admission and
// beneficiary communication, and the request for return statements.
#pragma once

#include "billing/tiss/xTissAnexos.h"

// Procedure requests.

class TprocedimentosSolicitados : public TPersistent {
public:
    TISS_PERSISTENTE(TprocedimentosSolicitados)

    TprocedimentoDados procedimento;
    // Zero until set, with room for 0 to 65535; a larger integer wraps, so 65536 is stored as 0.
    quint16 quantidadeSolicitada = 0;
};

// The three attachments are held by value, so they exist in every request from the start, filled
// or not, and no member declared here tells which one applies. The SP_SADT, admission and
// extension requests share this class, so a field added here appears in those three.
class TanexoClinico : public TPersistent {
public:
    TISS_PERSISTENTE(TanexoClinico)

    TanexoSolicitacaoQuimio solicitacaoQuimioterapia;
    TanexoSolicitacaoRadio solicitacaoRadioterapia;
    TanexoSolicitacaoOPME solicitacaoOPME;
};

// The nested parts are members, not pointers: creating a request builds the whole tree, and
// copying one copies it.
class TsolicitacaoSP_SADT : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoSP_SADT)

    TguiaCabecalho cabecalhoSolicitacao;
    QString numeroGuiaPrincipal;
    QString ausenciaCodValidacao;
    QString codValidacao;
    QString tipoEtapaAutorizacao;
    TbeneficiarioDados dadosBeneficiario;
    TdadosSolicitante dadosSolicitante;
    QString caraterAtendimento;
    // A default QDate is invalid, so a date that was never set can be told from a real one with
    // isValid().
    QDate dataSolicitacao;
    QString indicacaoClinica;
    // Despite the plural this is one procedure with its quantity, not a list; filling it again
    // replaces the previous one.
    TprocedimentosSolicitados procedimentosSolicitados;
    TdadosExecutante dadosExecutante;
    TanexoClinico anexoClinico;
    QString observacao;
};

// Groups the contractor and the professional for the admission request. TsolicitacaoProrrogacao
// holds the same two types directly, without this level, so code that fills one cannot be used
// unchanged for the other.
class TidentificacaoSolicitante : public TPersistent {
public:
    TISS_PERSISTENTE(TidentificacaoSolicitante)

    TcontratadoDados dadosDoContratado;
    TcontratadoProfissionalDados dadosProfissionalContratado;
};

class TdadosHospitalSolicitado : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosHospitalSolicitado)

    QString codigoIndicadonaOperadora;
    QString nomeContratadoIndicado;
    QDate dataSugeridaInternacao;
};

class TdadosInternacaoSolicitacaoInternacao : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosInternacaoSolicitacaoInternacao)

    QString caraterAtendimento;
    QString tipoInternacao;
    QString regimeInternacao;
    // Eight bits, so 0 to 255: assigning 300 stores 44 (300 - 256). Check the range before the
    // assignment.
    quint8 qtDiariasSolicitadas = 0;
    QString indicadorOPME;
    QString indicadorQuimio;
    QString indicacaoClinica;
};

// Holds one diagnosis code and the accident indicator. In an admission request this part is left
// out of assignment and has to be set by itself.
class ThipotesesDiagnosticas : public TPersistent {
public:
    TISS_PERSISTENTE(ThipotesesDiagnosticas)

    QString diagnosticoCID;
    QString indicadorAcidente;
};

// The fields stand in a base of their own so that its generated assignment copies them in one call
// from TsolicitacaoInternacao::operator=. A field added here is copied without further work; one
// declared directly in TsolicitacaoInternacao would be missed by that operator.
struct CamposSolicitacaoInternacao {
    QString registroANS;
    QString numeroGuiaPrestador;
    TbeneficiarioDados dadosBeneficiario;
    TidentificacaoSolicitante identificacaoSolicitante;
    TdadosHospitalSolicitado dadosHospitalSolicitado;
    TdadosInternacaoSolicitacaoInternacao dadosInternacaoSolicitacaoInternacao;
    ThipotesesDiagnosticas hipotesesDiagnosticas;
    TprocedimentosSolicitados procedimentosSolicitados;
    QDate dataSolicitacao;
    QString observacao;
    TanexoClinico anexoClinico;
};

// Every copy into an existing request, also as part of an enclosing object, leaves
// `hipotesesDiagnosticas` with the target's values.
class TsolicitacaoInternacao : public TPersistent, public CamposSolicitacaoInternacao {
public:
    TsolicitacaoInternacao() = default;
    // Unlike assignment, construction from another request takes every field, the hypotheses
    // included. With "A" in the target and "B" in the source, a new copy holds "B" while an
    // assigned one still holds "A".
    TsolicitacaoInternacao(const TsolicitacaoInternacao&) = default;
    // Assigning a fresh default object therefore does not reset a request completely: the other
    // fields are emptied, but the earlier diagnosis stays until hipotesesDiagnosticas is assigned
    // directly.
    TsolicitacaoInternacao& operator=(const TsolicitacaoInternacao& outra);
    ~TsolicitacaoInternacao() override = default;

    TISS_PERSISTENTE(TsolicitacaoInternacao)
};

// The additional days are counted in 16 bits, whereas qtDiariasSolicitadas of the admission has 8,
// so a count above 255 fits here but not there.
class TdadosInternacaoSolicitacaoProrrogacao : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosInternacaoSolicitacaoProrrogacao)

    quint16 qtdDiariasAdicionais = 0;
    QString tipoAcomodacaoSolicitada;
    QString indicacaoClinica;
};

// Same shape as TprocedimentosSolicitados, but a separate type whose procedure member is called
// procedimentos; the two cannot be assigned to each other.
class TprocedimentosAdicionais : public TPersistent {
public:
    TISS_PERSISTENTE(TprocedimentosAdicionais)

    TprocedimentoDados procedimentos;
    quint16 quantidadeSolicitada = 0;
};

// Refers to the earlier guide by number in nrGuiaReferenciada; no link to a TsolicitacaoInternacao
// object is kept, so the two are filled independently.
class TsolicitacaoProrrogacao : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoProrrogacao)

    QString registroANS;
    QString numeroGuiaPrestador;
    QString nrGuiaReferenciada;
    TbeneficiarioDados dadosBeneficiario;
    TcontratadoDados dadosContratadoSolicitante;
    TcontratadoProfissionalDados dadosProfissionalSolicitante;
    TdadosInternacaoSolicitacaoProrrogacao dadosInternacao;
    TprocedimentosAdicionais procedimentosAdicionais;
    TanexoClinico anexoClinicoProrrogacao;
    QString observacao;
    QDate dataSolicitacao;
};

// qtdProc is a whole number from 0 to 255, while qtdUS is a quantity kept in the same type as the
// amounts of money.
class TprocedimentosSolicitadosSolicitacaoOdontologia : public TPersistent {
public:
    TISS_PERSISTENTE(TprocedimentosSolicitadosSolicitacaoOdontologia)

    TprocedimentoDados procSolic;
    TdenteRegiao denteRegiao;
    QString denteFace;
    quint8 qtdProc = 0;
    util::Currency qtdUS;
    util::Currency valorProc;
    util::Currency valorFranquia;
    QString aut;
    QDate dataRealizacao;
};

// The beneficiary's data are flat fields here instead of a TbeneficiarioDados, so code that fills
// dadosBeneficiario in the other requests does not serve this one.
class TsolicitacaoOdontologia : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoOdontologia)

    QString registroANS;
    QString numeroGuiaPrestador;
    QString numeroGuiaPrincipal;
    QString numeroCarteira;
    QString nomeBeneficiario;
    QString atendimentoRN;   // no default here, unlike the beneficiary classes
    QString numeroCNS;
    QString identificadorBeneficiario;
    QString planoBeneficiario;
    QString nomeEmpresa;
    QString numeroTelefone;
    QString nomeTitular;
    TdadosProfissionaisResponsavel dadosProfissionaisResponsaveis;
    TprocedimentosSolicitadosSolicitacaoOdontologia procedimentosSolicitados;
    QDate dataTerminoTrat;
    QString tipoAtendimento;
    // The three totals are plain fields: changing procedimentosSolicitados does not update them,
    // so whoever fills the request must keep them in step.
    util::Currency qtdTotalUS;
    util::Currency valorTotalProc;
    util::Currency valorTotalFranquia;
    QString observacao;
    TanexoSituacaoInicial odontoInicial;
};

// The four kinds of request sit side by side and are all constructed, whichever is used. No member
// declared here says which one is meant; the code that uses the object has to know.
class TsolicitacaoProcedimento : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoProcedimento)

    TsolicitacaoSP_SADT solicitacaoSP_SADT;
    // When one TsolicitacaoProcedimento is assigned to another, this member goes through its own
    // operator=, so an object reused for several requests carries the previous diagnosis along
    // unless it is set anew.
    TsolicitacaoInternacao solicitacaoInternacao;
    TsolicitacaoProrrogacao solicitacaoProrrogacao;
    TsolicitacaoOdontologia solicitacaoOdontologia;
};

// Status requests.

class TautorizacaoSolicitaStatus : public TPersistent {
public:
    TISS_PERSISTENTE(TautorizacaoSolicitaStatus)

    TguiaCabecalho identificacaoSolicitacao;
    TbeneficiarioDados dadosBeneficiario;
    TcontratadoDados dadosContratado;
};

class TsolicitacaoStatusAutorizacao : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoStatusAutorizacao)

    TautorizacaoSolicitaStatus autorizacaoSolicitaStatus;
};

// Shared by the three protocol status requests below, so a change here reaches each of them.
class TprotocoloSolicitacaoStatus : public TPersistent {
public:
    TISS_PERSISTENTE(TprotocoloSolicitacaoStatus)

    TcontratadoDados dadosPrestador;
    QString numeroProtocolo;
};

class TsolicitacaoStatusProtocolo : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoStatusProtocolo)

    TprotocoloSolicitacaoStatus protocoloSolicitacaoStatus;
};

// Has the same content as TsolicitacaoStatusProtocolo but is a distinct type, so the compiler
// rejects one passed in place of the other.
class TsolicitacaoStatusProtocoloRecurso : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoStatusProtocoloRecurso)

    TprotocoloSolicitacaoStatus protocoloSolicitacaoStatus;
};

class TsolicitacaoStatusRecursoGlosa : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoStatusRecursoGlosa)

    TprotocoloSolicitacaoStatus protocoloSolicitacaoStatus;
};

// Guide cancellation.

class TguiasCancelamento : public TPersistent {
public:
    // One guide with its two numbers, kept as text so that leading zeros survive.
    TISS_PERSISTENTE(TguiasCancelamento)

    QString numeroGuiaPrestador;
    QString numeroGuiaOperadora;
};

class TguiaCancelamento : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaCancelamento)

    QString tipoGuia;
    TcontratadoDados dadosPrestador;
    QString numeroProtocolo;
    TguiasCancelamento guiasCancelamento;
};

class TcancelaGuia : public TPersistent {
public:
    TISS_PERSISTENTE(TcancelaGuia)

    TguiaCancelamento guiaCancelamento;
};

// Eligibility check.

class TelegibilidadeVerifica : public TPersistent {
public:
    TISS_PERSISTENTE(TelegibilidadeVerifica)

    TcontratadoDados dadosPrestador;
    QString numeroCarteira;
    QString nomeBeneficiario;
    QString numeroCNS;
    QString tipoIdent;
    QString identificadorBeneficiario;
    QString templateBiometrico;
    QDate validadeCarteira;
    QString ausenciaCodValidacao;
    QString codValidacao;
};

class TverificaElegibilidade : public TPersistent {
public:
    TISS_PERSISTENTE(TverificaElegibilidade)

    TelegibilidadeVerifica elegibilidadeVerifica;
};

// Admission and beneficiary communication.

class TdadosInternacaoComunicacaoInternacao : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosInternacaoComunicacaoInternacao)

    QString motivoEncerramento;
    QString tipoInternacao;
};

class TbeneficiarioComunicacao : public TPersistent {
public:
    TISS_PERSISTENTE(TbeneficiarioComunicacao)

    TbeneficiarioDados dadosBeneficiario;
    QDate dataEvento;
    QString tipoEvento;
    TdadosInternacaoComunicacaoInternacao dadosInternacao;
};

class TcomunicacaoInternacao : public TPersistent {
public:
    TISS_PERSISTENTE(TcomunicacaoInternacao)

    TbeneficiarioComunicacao beneficiarioComunicacao;
};

// Carries the same data as TbeneficiarioComunicacao, but as a separate type and with the last
// member spelled dadosInternacacao, so code written for one does not compile unchanged for the
// other.
class TcomunicacaoBeneficiario : public TPersistent {
public:
    TISS_PERSISTENTE(TcomunicacaoBeneficiario)

    TbeneficiarioDados dadosBeneficiario;
    QDate dataEvento;
    QString tipoEvento;
    TdadosInternacaoComunicacaoInternacao dadosInternacacao;
};

// Return statements.

class Tperiodo : public TPersistent {
public:
    TISS_PERSISTENTE(Tperiodo)

    QDate dataPagamento;
    QString competencia;
};

// The period's payment date and competencia are both present, and nothing declared here demands
// either or keeps them consistent.
class TdemonstrativoPagamento : public TPersistent {
public:
    TISS_PERSISTENTE(TdemonstrativoPagamento)

    TcontratadoDados dadosPrestador;
    QDate dataSolicitacao;
    QString tipoDemonstrativo;
    Tperiodo periodo;
};

// Holds a single protocol number, so an analysis request names one protocol at a time.
class TProtocolos : public TPersistent {
public:
    TISS_PERSISTENTE(TProtocolos)

    QString numeroProtocolo;
};

class TdemonstrativoAnalise : public TPersistent {
public:
    TISS_PERSISTENTE(TdemonstrativoAnalise)

    TcontratadoDados dadosPrestador;
    QDate dataSolicitacao;
    TProtocolos protocolos;
};

// Payment and analysis statements stand together, each with its own provider data and request
// date; filling one leaves the other at its defaults.
class TdemonstrativoSolicitacao : public TPersistent {
public:
    TISS_PERSISTENTE(TdemonstrativoSolicitacao)

    TdemonstrativoPagamento demonstrativoPagamento;
    TdemonstrativoAnalise demonstrativoAnalise;
};

class TsolicitacaoDemonstrativoRetorno : public TPersistent {
public:
    TISS_PERSISTENTE(TsolicitacaoDemonstrativoRetorno)

    TdemonstrativoSolicitacao demonstrativoSolicitacao;
};
