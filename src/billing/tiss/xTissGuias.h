// The guides of a batch (SP/SADT, consultation, inpatient summary, fees, dental treatment)
// and the part classes they share with annexes, requests and appeals. Each object holds one
// occurrence of its element: a caller refills it and calls the writer once per occurrence.
#pragma once

#include "billing/tiss/xTissPersistente.h"
#include "billing/tiss/xTissTipos.h"
#include "platform/util/Currency.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <cstdint>

// The header used as it stands by TguiaConsulta; TcabecalhoGuia adds the principal guide for the
// SP/SADT, inpatient and fee guides.
class TguiaCabecalho : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaCabecalho)

    QString registroANS;
    QString numeroGuiaPrestador;
};

class TcabecalhoGuia : public TguiaCabecalho {
public:
    // ClassName and Assign are written out here in place of the macro, because Assign also has to
    // accept a plain TguiaCabecalho as its source.
    QString ClassName() const override { return QStringLiteral("TcabecalhoGuia"); }
    // From a plain guide header only the two inherited values are taken; `guiaPrincipal`
    // stays as it was.
    void Assign(const TPersistent* Source) override;

    QString guiaPrincipal;
};

class TbeneficiarioDados : public TPersistent {
public:
    TISS_PERSISTENTE(TbeneficiarioDados)

    QString numeroCarteira;
    // The "N" is set at construction only. Since the object is refilled for the next guide, a
    // caller that once stored another value must put "N" back itself.
    QString atendimentoRN = QStringLiteral("N");
    QString nomeBeneficiario;
    QString numeroCNS;
    QString tipoIdent;
    QString identificadorBeneficiario;
    QString templateBiometrico;
};

// The shorter beneficiary of the fee guide: it has no CNS, identifier or biometric template. It is
// unrelated by inheritance to TbeneficiarioDados, so code filling one cannot be handed the other.
class Tbeneficiario : public TPersistent {
public:
    TISS_PERSISTENTE(Tbeneficiario)

    QString numeroCarteira;
    QString nomeBeneficiario;
    QString atendimentoRN = QStringLiteral("N");
};

// The identifier is stored without its kind; getIdentificacaoContratado() works the kind out on
// each call, so changing the value can also change the element name.
class TcontratadoDados : public TPersistent {
public:
    TISS_PERSISTENTE(TcontratadoDados)

    QString identificacaoContratado;
    QString nomeContratado;

    // One element line without indentation: the CNPJ, the CPF or the operator's own code,
    // chosen by the checks on the value as stored.
    QString getIdentificacaoContratado() const;
};

// A professional identified by council, council number and UF. It serves both the requester in
// TdadosSolicitante and the executant in TguiaConsulta.
class TcontratadoProfissionalDados : public TPersistent {
public:
    TISS_PERSISTENTE(TcontratadoProfissionalDados)

    QString nomeProfissional;
    QString conselhoProfissional;
    QString numeroConselhoProfissional;
    QString UF;
    QString CBOS;
};

class TdadosExecutante : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosExecutante)

    QString identificadorContratado;
    QString nomeContratado;
    QString CNES;

    // As TcontratadoDados::getIdentificacaoContratado, from `identificadorContratado`.
    QString getIdentificacaoContratado() const;
};

// Table, code and description travel together here; the price is kept by the class or struct that
// contains this part, such as CamposProcedimentoExecutado.
class TprocedimentoDados : public TPersistent {
public:
    TISS_PERSISTENTE(TprocedimentoDados)

    QString codigoTabela;
    QString codigoProcedimento;
    QString descricaoProcedimento;
};

// The consultation's procedure: it carries its value directly and has no description, unlike
// TprocedimentoDados.
class Tprocedimento : public TPersistent {
public:
    TISS_PERSISTENTE(Tprocedimento)

    QString codigoTabela;
    QString codigoProcedimento;
    util::Currency valorProcedimento;
};

// One team member of an executed procedure. For a team of three the caller fills this object three
// times, writing after each fill, because there is no list to append to.
class TidentEquipe : public TPersistent {
public:
    TISS_PERSISTENTE(TidentEquipe)

    QString grauPart;
    QString codProfissional;
    QString nomeProf;
    QString conselho;
    QString numeroConselhoProfissional;
    QString UF;
    QString CBOS;

    // The CPF or the operator's own code; a team member is never identified by a CNPJ.
    QString getCodProfissional() const;
};

// The fee guide's counterpart of TidentEquipe. Field names differ (grauParticipacao for grauPart,
// CBO for CBOS) and codProfissional has no getter here that chooses between CPF and operator's
// code.
class Tprofissionais : public TPersistent {
public:
    TISS_PERSISTENTE(Tprofissionais)

    QString grauParticipacao;
    QString codProfissional;
    QString nomeProfissional;
    QString conselhoProfissional;
    QString numeroConselhoProfissional;
    QString UF;
    QString CBO;
};

class TguiaValorTotal : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaValorTotal)

    util::Currency valorProcedimentos;
    util::Currency valorDiarias;
    util::Currency valorTaxasAlugueis;
    util::Currency valorMateriais;
    util::Currency valorMedicamentos;
    util::Currency valorOPME;
    util::Currency valorGasesMedicinais;
    // Stored, not computed: nothing in this class adds up the seven partial values above, so
    // whoever changes one of them must set the total again.
    util::Currency valorTotalGeral;
};

class TprocedimentoExecutadoOutras : public TPersistent {
public:
    TISS_PERSISTENTE(TprocedimentoExecutadoOutras)

    QDate dataExecucao;
    QTime horaInicial;
    QTime horaFinal;
    QString codigoTabela;
    QString codigoProcedimento;
    // The quantity uses the same type as the amounts, while CamposProcedimentoExecutado counts in
    // a quint16. Code that copies between the two has to convert.
    util::Currency quantidadeExecutada;
    QString unidadeMedida;
    util::Currency reducaoAcrescimo;
    util::Currency valorUnitario;
    util::Currency valorTotal;
    QString descricaoProcedimento;
    QString registroANVISA;
    QString codigoRefFabricante;
    QString autorizacaoFuncionamento;
};

// One expense line: its numbering outside, the item itself in servicosExecutados. Both the SP/SADT
// and the inpatient guide hold one.
class ToutrasDespesas : public TPersistent {
public:
    TISS_PERSISTENTE(ToutrasDespesas)

    quint16 sequencialItem = 0;
    QString codigoDespesa;
    TprocedimentoExecutadoOutras servicosExecutados;
    quint16 itemVinculado = 0;
};

class TdenteRegiao : public TPersistent {
public:
    TISS_PERSISTENTE(TdenteRegiao)

    QString codDente;
    QString codRegiao;
};

// Flat fields for three people: the requester (Solic), the executant (Exec) and a second executant
// (Exec2). The groups are not alike: Exec has a code and CNES, while the other two have a CBOS, so
// a loop over them needs care.
class TdadosProfissionaisResponsavel : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosProfissionaisResponsavel)

    QString nomeProfSolic;
    QString croSolic;
    QString ufSolic;
    QString cbosSolic;
    QString codigoProfExec;
    QString nomeProfExec;
    QString croExec;
    QString ufExec;
    QString cnesExec;
    QString nomeProfExec2;
    QString croExec2;
    QString ufExec2;
    QString cbosExec2;
};

class Tdentes : public TPersistent {
public:
    TISS_PERSISTENTE(Tdentes)

    QString elementoDentario;
    QString condicaoClinica;
};

// Holds a single tooth; a patient with several teeth to report is written by refilling `dentes`
// between calls.
class TsituacaoClinica : public TPersistent {
public:
    TISS_PERSISTENTE(TsituacaoClinica)

    Tdentes dentes;
};

class TsituacaoInicial : public TPersistent {
public:
    TISS_PERSISTENTE(TsituacaoInicial)

    TsituacaoClinica situacaoClinica;
    // Starting at boNone keeps "not answered" apart from an explicit answer. After a refill the
    // earlier answer remains until it is reset.
    Tst_logico doencaPeriodontal = boNone;
    Tst_logico alteracaoTecidoMole = boNone;
    QString observacao;
};

// SP/SADT guide.

// The authorization data and the executed-procedure head that several guide classes
// repeat under names of their own.
struct CamposAutorizacao {
    QString numeroGuiaOperadora;
    // A default QDate is null and stands for no date. When the next guide has no authorization
    // date, assign QDate() or the previous guide's date stays.
    QDate dataAutorizacao;
    QString senha;
    QDate dataValidadeSenha;
    QString ausenciaCodValidacao;
    QString codValidacao;
};

struct CamposProcedimentoExecutado {
    quint16 sequencialItem = 0;
    QDate dataExecucao;
    // A null QTime differs from midnight: QTime() is not valid, QTime(0, 0) is. Use the null value
    // when the hour is unknown.
    QTime horaInicial;
    QTime horaFinal;
    TprocedimentoDados procedimento;
    // Whole units only; a fraction assigned to this field would lose its decimals.
    quint16 quantidadeExecutada = 0;
    QString viaAcesso;
    QString tecnicaUtilizada;
    util::Currency reducaoAcrescimo;
    util::Currency valorUnitario;
    // Held apart from quantity, unit value and the reduction or increase factor; a change to one
    // of those does not recalculate it.
    util::Currency valorTotal;
};

// The fields come from a plain struct, so they are read directly as dadosAutorizacao.senha, and a
// function taking CamposAutorizacao& can fill this class and TdadosAutorizacaoInternacao alike. A
// TPersistent pointer does not reach them without a cast to the concrete class.
class TdadosAutorizacaoSADT : public TPersistent, public CamposAutorizacao {
public:
    TISS_PERSISTENTE(TdadosAutorizacaoSADT)
};

class TdadosSolicitante : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosSolicitante)

    TcontratadoDados contratadoSolicitante;
    TcontratadoProfissionalDados profissionalSolicitante;
};

class TdadosSolicitacao : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosSolicitacao)

    QDate dataSolicitacao;
    QString caraterAtendimento;
    QString indicacaoClinica;
};

class TdadosAtendimento : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosAtendimento)

    QString tipoAtendimento;
    QString indicacaoAcidente;
    QString tipoConsulta;
    QString motivoEncerramento;
};

// Adds the team to the shared procedure head. The member is called equipeSadt here and identEquipe
// in TprocedimentoExecutadoInt, so shared code can use the head but not the team.
class TprocedimentoExecutadoSADT : public TPersistent, public CamposProcedimentoExecutado {
public:
    TISS_PERSISTENTE(TprocedimentoExecutadoSADT)

    TidentEquipe equipeSadt;
};

// The parts are members by value: they live and die with the guide, and no part is ever a null
// pointer.
class TguiaSP_SADT : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaSP_SADT)

    TcabecalhoGuia cabecalhoGuia;
    TdadosAutorizacaoSADT dadosAutorizacao;
    TbeneficiarioDados dadosBeneficiario;
    TdadosSolicitante dadosSolicitante;
    TdadosSolicitacao dadosSolicitacao;
    TdadosExecutante dadosExecutante;
    TdadosAtendimento dadosAtendimento;
    // Despite the plural this is one procedure. With two procedures, fill and write the first,
    // then overwrite it with the second; filling both before writing keeps just the second.
    TprocedimentoExecutadoSADT procedimentosExecutados;
    ToutrasDespesas outrasDespesas;
    QString observacao;
    TguiaValorTotal valorTotal;
};

// Consultation guide.

class TconsultaAtendimento : public TPersistent {
public:
    TISS_PERSISTENTE(TconsultaAtendimento)

    QDate dataAtendimento;
    QString tipoConsulta;
    Tprocedimento procedimento;
};

// Has the plain header, so there is no principal guide to set, and its validation fields lie
// directly in the guide instead of coming from CamposAutorizacao.
class TguiaConsulta : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaConsulta)

    TguiaCabecalho cabecalhoConsulta;
    QString numeroGuiaOperadora;
    QString ausenciaCodValidacao;
    // Spelled with a capital C, unlike codValidacao in CamposAutorizacao and TguiaOdonto.
    QString CodValidacao;
    TbeneficiarioDados dadosBeneficiario;
    TdadosExecutante contratadoExecutante;
    TcontratadoProfissionalDados profissionalExecutante;
    QString indicacaoAcidente;
    TconsultaAtendimento dadosAtendimento;
    QString observacao;
};

// Inpatient summary guide.

class TdadosAutorizacaoInternacao : public TPersistent, public CamposAutorizacao {
public:
    TISS_PERSISTENTE(TdadosAutorizacaoInternacao)
};

class Tdeclaracoes : public TPersistent {
public:
    TISS_PERSISTENTE(Tdeclaracoes)

    QString declaracaoNascido;
    QString diagnosticoObito;
    QString declaracaoObito;
    // As with atendimentoRN, "N" is the value of a new object and is not restored between guides.
    QString indicadorDORN = QStringLiteral("N");
};

// The billing period is split into date and time pairs; set both halves of a pair together, or a
// new date is left with the previous guide's hour.
class TdadosInternacao : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosInternacao)

    QString caraterAtendimento;
    QString tipoFaturamento;
    QDate dataInicioFaturamento;
    QTime horaInicioFaturamento;
    QDate dataFinalFaturamento;
    QTime horaFinalFaturamento;
    QString tipoInternacao;
    QString regimeInternacao;
    Tdeclaracoes declaracoes;
};

class TinternacaoDadosSaida : public TPersistent {
public:
    TISS_PERSISTENTE(TinternacaoDadosSaida)

    QString diagnostico;
    QString indicadorAcidente;
    QString motivoEncerramento;
};

class TprocedimentoExecutadoInt : public TPersistent, public CamposProcedimentoExecutado {
public:
    TISS_PERSISTENTE(TprocedimentoExecutadoInt)

    TidentEquipe identEquipe;
};

// Combines the shared header, beneficiary, executant and totals with inpatient parts. The number
// of the admission request is separate from cabecalhoGuia.guiaPrincipal, and setting one leaves
// the other as it was.
class TguiaResumoInternacao : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaResumoInternacao)

    TcabecalhoGuia cabecalhoGuia;
    QString numeroGuiaSolicitacaoInternacao;
    TdadosAutorizacaoInternacao dadosAutorizacao;
    TbeneficiarioDados dadosBeneficiario;
    TdadosExecutante dadosExecutante;
    TdadosInternacao dadosInternacao;
    TinternacaoDadosSaida dadosSaidaInternacao;
    TprocedimentoExecutadoInt procedimentosExecutados;
    TguiaValorTotal valorTotal;
    ToutrasDespesas outrasDespesas;
    QString observacao;
};

// Fee guide.

class TlocalContratado : public TPersistent {
public:
    TISS_PERSISTENTE(TlocalContratado)

    QString codigoContratado;
    QString nomeContratado;
    QString cnes;

    // The CNPJ of the place or the operator's own code.
    QString getCodigoContratado() const;
};

// Takes the operator's code as it is: there is no choice by CNPJ or CPF as in TdadosExecutante.
class TdadosContratadoExecutante : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosContratadoExecutante)

    QString codigonaOperadora;
    QString nomeContratadoExecutante;
    QString cnesContratadoExecutante;
};

// Dates without hours, and the end is dataFimFaturamento, not dataFinalFaturamento as in
// TdadosInternacao.
class TdadosInternacaoHonorarios : public TPersistent {
public:
    TISS_PERSISTENTE(TdadosInternacaoHonorarios)

    QDate dataInicioFaturamento;
    QDate dataFimFaturamento;
};

class TprocedimentoExecutadoHonorIndiv : public TPersistent, public CamposProcedimentoExecutado {
public:
    TISS_PERSISTENTE(TprocedimentoExecutadoHonorIndiv)

    Tprofissionais profissionais;
    // This and the two fields after it have near namesakes in TguiaHonorarios. They are separate
    // storage: the total here is valorTotalHonorario, the guide's is valorTotalHonorarios.
    QString observacao;
    util::Currency valorTotalHonorario;
    QDate dataEmissaoGuia;
};

// The password and the operator's guide number sit directly in the guide, so a helper for
// CamposAutorizacao cannot fill them.
class TguiaHonorarios : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaHonorarios)

    TcabecalhoGuia cabecalhoGuia;
    QString guiaSolicInternacao;
    QString senha;
    QString numeroGuiaOperadora;
    Tbeneficiario beneficiario;
    TlocalContratado localContratado;
    TdadosContratadoExecutante dadosContratadoExecutante;
    TdadosInternacaoHonorarios dadosInternacao;
    TprocedimentoExecutadoHonorIndiv procedimentoExecutadoHonorIndiv;
    QString observacao;
    util::Currency valorTotalHonorarios;
    QDate dataEmissaoGuia;
};

// Dental treatment guide.

class TprocedimentosExecutadosOdonto : public TPersistent {
public:
    TISS_PERSISTENTE(TprocedimentosExecutadosOdonto)

    quint16 sequencialItem = 0;
    TprocedimentoDados procSolic;
    TdenteRegiao denteRegiao;
    QString denteFace;
    // A quint8 holds 0 to 255; 256 would be stored as 0.
    quint8 qtdProc = 0;
    util::Currency qtdUS;
    util::Currency valorProc;
    util::Currency valorFranquia;
    // boNone until the caller decides, and it must be set again for each procedure because the
    // object is reused.
    Tst_logico autorizado = boNone;
    QDate dataRealizacao;
};

// Carries guide numbers of its own. Its numeroGuiaOperadora is not the one of the TguiaOdonto
// around it, so each has to be filled.
class TanexoSituacaoInicialGTO : public TPersistent {
public:
    TISS_PERSISTENTE(TanexoSituacaoInicialGTO)

    QString numeroGuiaAnexo;
    QString numeroGuiaReferenciada;
    QString numeroGuiaOperadora;
    TsituacaoInicial situacaoInicial;
};

// Repeats the header and authorization data as direct fields rather than using TcabecalhoGuia and
// CamposAutorizacao. Some names differ as well: senhaAutorizacao and validadeSenha here, senha and
// dataValidadeSenha there.
class TguiaOdonto : public TPersistent {
public:
    TISS_PERSISTENTE(TguiaOdonto)

    QString registroANS;
    QString numeroGuiaPrestador;
    QString numeroGuiaPrincipal;
    QDate dataAutorizacao;
    QString senhaAutorizacao;
    QDate validadeSenha;
    QString numeroGuiaOperadora;
    QString ausenciaCodValidacao;
    QString codValidacao;
    TbeneficiarioDados dadosBeneficiario;
    QString planoBeneficiario;
    QString nomeEmpresa;
    QString numeroTelefone;
    QString nomeTitular;
    TdadosProfissionaisResponsavel dadosProfissionaisResponsavel;
    TprocedimentosExecutadosOdonto procedimentosExecutados;
    QDate dataTerminoTrat;
    QString tipoAtendimento;
    QString tipoFaturamento;
    util::Currency qtdTotalUS;
    util::Currency valorTotalProc;
    util::Currency valorTotalFranquia;
    QString observacao;
    TanexoSituacaoInicialGTO odontoInicial;
};

// Batch.

class TguiasTISS : public TPersistent {
public:
    // One reusable object for each kind of guide, with no marker of the kind in use; a guide
    // filled earlier keeps its values while another kind is being handled.
    TISS_PERSISTENTE(TguiasTISS)

    TguiaSP_SADT guiaSP_SADT;
    TguiaResumoInternacao guiaResumoInternacao;
    TguiaHonorarios guiaHonorarios;
    TguiaConsulta guiaConsulta;
    TguiaOdonto guiaOdonto;
};

class TloteGuias : public TPersistent {
public:
    TISS_PERSISTENTE(TloteGuias)

    QString numeroLote;
    TguiasTISS guiasTISS;
};
