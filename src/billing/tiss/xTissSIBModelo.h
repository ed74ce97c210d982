// The SIB message: the movements of a health plan operator's beneficiary register reported
// to ANS. Each movement object holds one beneficiary: a caller refills it and calls the
// movement's writers once per beneficiary.
#pragma once

#include "billing/tiss/xTissPersistente.h"
#include "billing/tiss/xTissTipos.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// Identifies one SIB transmission: its type, sequence number and moment of registration.
class TidentificacaoTransacaoSIB : public TPersistent {
public:
    TISS_PERSISTENTE(TidentificacaoTransacaoSIB)

    Tdm_tipoTransacaoSIB tipoTransacao = SIB;
    int sequencialTransacao = 0;
    QDateTime dataHoraRegistro;   // invalid: not set

    // The argument is ignored: the text is "SIB" whatever value is passed.
    static QString getTipoTransacao(Tdm_tipoTransacaoSIB) { return QStringLiteral("SIB"); }
};

// A business failure carried in the header, as code and description.
class TfalhaNegocioSIB : public TPersistent {
public:
    TISS_PERSISTENTE(TfalhaNegocioSIB)

    QString codigoFalha;
    QString descricaoFalha;
};

class TidentificacaoPrestadorSIB : public TPersistent {
public:
    TISS_PERSISTENTE(TidentificacaoPrestadorSIB)

    QString registroANS;
    // Source of the value under either tag; getIdentificacaoPrestador does not read the
    // registroANS member above.
    QString identificacaoPrestador;

    // One unprefixed element line: `cnpj` when the stored value is a valid CNPJ, else
    // `registroANS`, both from `identificacaoPrestador` trimmed and folded.
    QString getIdentificacaoPrestador() const;
};

// Names the program that generated the message: application, version and maker.
class Tidentificacao_software_gerador : public TPersistent {
public:
    TISS_PERSISTENTE(Tidentificacao_software_gerador)

    QString nomeAplicativo;
    QString versaoAplicativo;
    QString fabricanteAplicativo;
};

// The message header. Origin and destination share one type, so each picks its own tag, `cnpj` or
// `registroANS`, from its own value.
class TcabecalhoTransacaoSIB : public TPersistent {
public:
    TISS_PERSISTENTE(TcabecalhoTransacaoSIB)

    TidentificacaoTransacaoSIB identificacaoTransacao;
    TfalhaNegocioSIB falhaNegocio;
    TidentificacaoPrestadorSIB origem;
    TidentificacaoPrestadorSIB destino;
    Tidentificacao_software_gerador identificacaoSoftwareGerador;
};

// Personal data of a beneficiary, shared by inclusion and rectification. An unset birth date is an
// invalid QDate, which dataInformada reports as not set.
class TidentificacaoBeneficiario : public TPersistent {
public:
    TISS_PERSISTENTE(TidentificacaoBeneficiario)

    QString cpf;
    QString dn;
    QString pisPasep;
    QString cns;
    QString nome;
    QString sexo;
    QDate dataNascimento;
    QString nomeMae;
};

// The address, also shared by inclusion and rectification; all its fields are texts, numbers and
// codes included, so leading zeros survive.
class TenderecoBeneficiario : public TPersistent {
public:
    TISS_PERSISTENTE(TenderecoBeneficiario)

    QString logradouro;
    QString numero;
    QString complemento;
    QString bairro;
    QString codigoMunicipio;
    QString codigoMunicipioResidencia;
    QString cep;
    QString tipoEndereco;
    QString resideExterior;
};

// The plan and employer of a beneficiary's contract, as every contract movement names them.
struct CamposPlanoSIB {
    // A plain base without Assign of its own: the implicit assignment of each derived class copies
    // these fields, so a field added here is copied by all of them.
    QString numeroPlanoANS;
    QString numeroPlanoPortabilidade;
    QString numeroPlanoOperadora;
    QString coberturaParcialTemporaria;
    QString itensExcluidosCobertura;
    QString cnpjEmpresaContratante;
    QString ceiEmpresaContratante;
};

// The contract link of a new beneficiary: the shared plan fields plus the beneficiary's code, the
// holder's code and the contract date.
class TvinculoInclusao : public TPersistent, public CamposPlanoSIB {
public:
    TISS_PERSISTENTE(TvinculoInclusao)

    QString codigoBeneficiario;
    QString relacaoDependencia;
    QString codigoBeneficiarioTitular;
    QDate dataContratacao;
};

// The one movement without a `cco`; the other four carry it beside their data.
class TinclusaoBeneficiario : public TPersistent {
public:
    TISS_PERSISTENTE(TinclusaoBeneficiario)

    TidentificacaoBeneficiario identificacao;
    TenderecoBeneficiario endereco;
    TvinculoInclusao vinculo;
};

// The link as a rectification reports it: the inclusion's fields plus reactivation and
// cancellation data. It is not derived from TvinculoInclusao, so Assign between the two raises
// EConvertError.
class TvinculoAlteracao : public TPersistent, public CamposPlanoSIB {
public:
    TISS_PERSISTENTE(TvinculoAlteracao)

    QString codigoBeneficiario;
    QString relacaoDependencia;
    QString codigoBeneficiarioTitular;
    QDate dataContratacao;
    QDate dataReativacao;
    QDate dataCancelamento;
    QString motivoCancelamento;
};

// Corrects a registered beneficiary, with identification, address and link complete, under its
// `cco`.
class TretificacaoBeneficiario : public TPersistent {
public:
    TISS_PERSISTENTE(TretificacaoBeneficiario)

    QString cco;
    TidentificacaoBeneficiario identificacao;
    TenderecoBeneficiario endereco;
    TvinculoAlteracao vinculo;
    QString codigoProcedimentoAdministrativo;   // kept for the caller; no writer sends it
};

// The smallest movement: `cco` and the reactivation date alone.
class Treativacao : public TPersistent {
public:
    TISS_PERSISTENTE(Treativacao)

    QString cco;
    QDate dataReativacao;
};

// A contract change. It holds the plan fields directly instead of through a link object, and has
// no beneficiary code.
class TmudancaContratutal : public TPersistent, public CamposPlanoSIB {
public:
    TISS_PERSISTENTE(TmudancaContratutal)

    QString cco;
    QString relacaoDependencia;
    QString codigoBeneficiarioTitular;
    QDate dataContratacao;
};

// Ends a beneficiary's registration with a date and a reason; Tbeneficiarios holds it under the
// name `cancelamento`.
class TexclusaoBeneficiario : public TPersistent {
public:
    TISS_PERSISTENTE(TexclusaoBeneficiario)

    QString cco;
    QDate dataCancelamento;
    QString motivoCancelamento;
};

// One reusable object per kind of movement, not lists. When a caller refills one for the next
// beneficiary, a field it does not set keeps the previous person's value.
class Tbeneficiarios : public TPersistent {
public:
    TISS_PERSISTENTE(Tbeneficiarios)

    TinclusaoBeneficiario inclusao;
    TretificacaoBeneficiario retificacao;
    Treativacao reativacao;
    TmudancaContratutal mudancaContratutal;
    TexclusaoBeneficiario cancelamento;
};

// The reason given when no beneficiaries are sent.
class TnaoEnvioBeneficiarios : public TPersistent {
public:
    TISS_PERSISTENTE(TnaoEnvioBeneficiarios)

    QString motivoNaoEnvioBeneficiarios;
};

// The message body: movements, or the reason for having none. Both members exist at once and
// nothing here marks which one applies.
class ToperadoraParaANS : public TPersistent {
public:
    TISS_PERSISTENTE(ToperadoraParaANS)

    Tbeneficiarios beneficiarios;
    TnaoEnvioBeneficiarios naoEnvioBeneficiarios;
};

// The whole message, header and body. Members are held by value, so Assign copies the full tree
// and the two messages share no sub-object.
class TmensagemSIB : public TPersistent {
public:
    TISS_PERSISTENTE(TmensagemSIB)

    TcabecalhoTransacaoSIB cabecalho;
    ToperadoraParaANS operadoraParaANS;
};
