// The SIB message: the beneficiary-register movements a health plan operator reports to
// ANS. Unprefixed elements, the TISS hash in the epilogue and a check against the schema
// file the installation names.
#include "billing/tiss/xDEzuvUDU.h"

#include "billing/tiss/xTissEscrita.h"
#include "billing/tiss/xTissRotinas.h"
#include "billing/tiss/xTissValidacao.h"

using namespace tissEscrita;

namespace {
namespace WS_UNIDADE {

// Trims before removeAcentos, so outer blanks never reach the XML. The free-text fields of this
// message, such as names, streets and the failure description, pass through here, while codes and
// numbers are mostly just trimmed.
QString dobrado(const QString& valor)
{
    return removeAcentos(valor.trimmed());
}

// Presence test behind the optional text elements: null, empty and blank-only text all count as
// unset, so "  " gives false and "0" gives true.
bool definido(const QString& valor)
{
    return !valor.trimmed().isEmpty();
}

// Asks dataTISS itself whether the date yields text, so the presence test cannot disagree with
// what would be written for that date.
bool definida(const QDate& data)
{
    return !dataTISS(data).isEmpty();
}

// Appends the element when its value is set.
void seDefinido(QStringList& l, int n, const QString& nome, const QString& fonte, const QString& escrito)
{
    // The test looks at the raw field, not at the text to be written, so callers pass both. A
    // blank source leaves the list untouched and no empty element appears.
    if (definido(fonte))
        l << elementoSIB(n, nome, escrito);
}

// With an ANS plan number its portability number may follow; without, the operator's.
void planoRegraA(QStringList& l, int n, const QString& ans, const QString& portabilidade, const QString& operadora)
{
    // The ANS number decides alone. With it blank and a portability number of "456", the
    // portability number is dropped and numeroPlanoOperadora is written instead.
    if (definido(ans)) {
        l << elementoSIB(n, QStringLiteral("numeroPlanoANS"), ans.trimmed());
        seDefinido(l, n, QStringLiteral("numeroPlanoPortabilidade"), portabilidade, portabilidade.trimmed());
    } else {
        // Not tested for content: when both plan numbers are blank the operator's element is still
        // added, with empty text, so one plan element is present in either branch.
        l << elementoSIB(n, QStringLiteral("numeroPlanoOperadora"), operadora.trimmed());
    }
}

// A contract change names both ANS numbers as soon as either is set.
void planoRegraB(QStringList& l, int n, const QString& ans, const QString& portabilidade, const QString& operadora)
{
    // Differs from planoRegraA when just the portability number is set: ANS "" with portability
    // "456" gives an empty numeroPlanoANS followed by numeroPlanoPortabilidade 456, and the
    // operator's number is left out.
    if (definido(ans) || definido(portabilidade)) {
        l << elementoSIB(n, QStringLiteral("numeroPlanoANS"), ans.trimmed())
          << elementoSIB(n, QStringLiteral("numeroPlanoPortabilidade"), portabilidade.trimmed());
    } else {
        l << elementoSIB(n, QStringLiteral("numeroPlanoOperadora"), operadora.trimmed());
    }
}

// The company's CNPJ, else its CEI, else nothing.
void empregador(QStringList& l, int n, const QString& cnpj, const QString& cei)
{
    // At most one of the two is written; with both filled the CEI is ignored. XML names are
    // case-sensitive, so the all-lowercase ceiempresacontratante is part of the output and cannot
    // be restyled freely.
    if (definido(cnpj))
        l << elementoSIB(n, QStringLiteral("cnpjEmpresaContratante"), cnpj.trimmed());
    else if (definido(cei))
        l << elementoSIB(n, QStringLiteral("ceiempresacontratante"), cei.trimmed());
}

// Builds the whole identification block as text and leaves the writing to the caller. Inclusion
// and correction share it, so a change here alters both movements.
QString identificacao(const TidentificacaoBeneficiario& b)
{
    QStringList l{abreSIB(10, QStringLiteral("identificacao"))};
    // The document numbers are each independent: a blank one is skipped, and several may appear
    // together in this order.
    seDefinido(l, 12, QStringLiteral("cpf"), b.cpf, b.cpf.trimmed());
    seDefinido(l, 12, QStringLiteral("dn"), b.dn, b.dn.trimmed());
    seDefinido(l, 12, QStringLiteral("pisPasep"), b.pisPasep, b.pisPasep.trimmed());
    seDefinido(l, 12, QStringLiteral("cns"), b.cns, b.cns.trimmed());
    // Name, sex and birth date are added without a presence test, so a blank field still produces
    // its element.
    l << elementoSIB(12, QStringLiteral("nome"), dobrado(b.nome)) << elementoSIB(12, QStringLiteral("sexo"), b.sexo.trimmed())
      << elementoSIB(12, QStringLiteral("dataNascimento"), dataTISS(b.dataNascimento));
    seDefinido(l, 12, QStringLiteral("nomeMae"), b.nomeMae, dobrado(b.nomeMae));
    l << fechaSIB(10, QStringLiteral("identificacao"));
    return linhas(l);
}

// A correction always names the street, number, postcode and address kind; an inclusion
// only what is set, but the municipality always.
QString endereco(const TenderecoBeneficiario& e, bool retificacao)
{
    QStringList l{abreSIB(10, QStringLiteral("endereco"))};
    // Captures the list by reference and appends to it in call order. `sempre` overrides the
    // presence test, in which case a blank value is written as an empty element.
    const auto campo = [&](const QString& nome, const QString& valor, const QString& escrito, bool sempre) {
        if (sempre || definido(valor))
            l << elementoSIB(12, nome, escrito);
    };
    // Passing `retificacao` as `sempre` is what separates the two movements: a blank street is
    // omitted from an inclusion but written empty in a correction.
    campo(QStringLiteral("logradouro"), e.logradouro, dobrado(e.logradouro), retificacao);
    campo(QStringLiteral("numero"), e.numero, dobrado(e.numero), retificacao);
    // Complement and district stay optional in both movements, hence the fixed false.
    campo(QStringLiteral("complemento"), e.complemento, dobrado(e.complemento), false);
    campo(QStringLiteral("bairro"), e.bairro, dobrado(e.bairro), false);
    campo(QStringLiteral("codigoMunicipio"), e.codigoMunicipio, e.codigoMunicipio.trimmed(), true);
    campo(QStringLiteral("codigoMunicipioResidencia"), e.codigoMunicipioResidencia, e.codigoMunicipioResidencia.trimmed(), false);
    campo(QStringLiteral("cep"), e.cep, e.cep.trimmed(), retificacao);
    campo(QStringLiteral("tipoEndereco"), e.tipoEndereco, e.tipoEndereco.trimmed(), retificacao);
    // Follows the same rule as the postcode and address kind: present in every correction, and in
    // an inclusion when filled.
    campo(QStringLiteral("resideExterior"), e.resideExterior, e.resideExterior.trimmed(), retificacao);
    l << fechaSIB(10, QStringLiteral("endereco"));
    return linhas(l);
}

// The contract link of an inclusion or a correction, closing the movement `movimento`;
// `datas` (a correction's reactivation and cancellation) follow the contracting date.
template <class Vinculo>
QString vinculo(const Vinculo& v, const QStringList& datas, const QString& movimento)
{
    // A template because inclusion and correction hold their links in different types; each needs
    // the same field names used here. The beneficiary code and the dependency relation go in
    // untested.
    QStringList l{abreSIB(10, QStringLiteral("vinculo")),
                  elementoSIB(12, QStringLiteral("codigoBeneficiario"), v.codigoBeneficiario.trimmed()),
                  elementoSIB(12, QStringLiteral("relacaoDependencia"), v.relacaoDependencia.trimmed())};
    seDefinido(l, 12, QStringLiteral("codigoBeneficiarioTitular"), v.codigoBeneficiarioTitular, dobrado(v.codigoBeneficiarioTitular));
    // Streaming a QStringList into another appends its entries one by one, so an empty `datas`
    // adds nothing and the plan element follows the contracting date directly.
    l << elementoSIB(12, QStringLiteral("dataContratacao"), dataTISS(v.dataContratacao)) << datas;
    planoRegraA(l, 12, v.numeroPlanoANS, v.numeroPlanoPortabilidade, v.numeroPlanoOperadora);
    seDefinido(l, 12, QStringLiteral("coberturaParcialTemporaria"), v.coberturaParcialTemporaria, v.coberturaParcialTemporaria.trimmed());
    seDefinido(l, 12, QStringLiteral("itensExcluidosCobertura"), v.itensExcluidosCobertura, v.itensExcluidosCobertura.trimmed());
    empregador(l, 12, v.cnpjEmpresaContratante, v.ceiEmpresaContratante);
    // Also closes the movement element at depth 8, which the identification step opened. The link
    // must therefore be the last part written, and `movimento` must match the name used at the
    // opening.
    l << fechaSIB(10, QStringLiteral("vinculo")) << fechaSIB(8, movimento);
    return linhas(l);
}

}  // namespace WS_UNIDADE
}  // namespace

using namespace WS_UNIDADE;

// Header.

void DEzuvUDU::abreCabecalhoSIB()
{
    // The message itself has to be opened before its header. The cabecalho element stays open
    // until fechaCabecalhoSIB, so the transaction identification and failure blocks go in between.
    abreMensagemSIB();
    grava(abreSIB(2, QStringLiteral("cabecalho")));
}

void DEzuvUDU::geraIdentificacaoTransacaoSIB()
{
    const TidentificacaoTransacaoSIB& id = mensagemSIB.cabecalho.identificacaoTransacao;
    // Turns the blank between date and time into the T of an XML dateTime; the Z is added when the
    // element is built. A text such as "2024-03-05 10:20:30" would become "2024-03-05T10:20:30Z",
    // with the digits unchanged.
    QString momento = dataHoraTISS(id.dataHoraRegistro);
    momento.replace(QLatin1Char(' '), QLatin1Char('T'));
    grava(linhas({abreSIB(4, QStringLiteral("identificacaoTransacao")),
                  elementoSIB(6, QStringLiteral("tipoTransacao"), TidentificacaoTransacaoSIB::getTipoTransacao(id.tipoTransacao)),
                  elementoSIB(6, QStringLiteral("sequencialTransacao"), QString::number(id.sequencialTransacao)),
                  elementoSIB(6, QStringLiteral("dataHoraRegistroTransacao"), momento + QLatin1Char('Z')),
                  fechaSIB(4, QStringLiteral("identificacaoTransacao"))}));
}

// Opens the container for failures; geraFalhaNegocioSIB fills it and fechaFalhaNegocioSIB must
// close it before the header is finished.
void DEzuvUDU::abreFalhaNegocioSIB()
{
    grava(abreSIB(4, QStringLiteral("falhaNegocio")));
}

void DEzuvUDU::geraFalhaNegocioSIB()
{
    // Reads the single failure record of the header, so writing several failures means refilling
    // that record before each call.
    const TfalhaNegocioSIB& f = mensagemSIB.cabecalho.falhaNegocio;
    // The closing tag is glued to the description's text instead of being its own list entry, so
    // it gets no line or indentation of its own.
    grava(linhas({abreSIB(6, QStringLiteral("falha")), elementoSIB(8, QStringLiteral("codigoFalha"), f.codigoFalha.trimmed()),
                  elementoSIB(8, QStringLiteral("descricaoFalha"), dobrado(f.descricaoFalha)) + QStringLiteral("</falha>")}));
}

void DEzuvUDU::fechaFalhaNegocioSIB()
{
    grava(fechaSIB(4, QStringLiteral("falhaNegocio")));
}

// Despite closing the header, this writes its remaining content first: origin, destination,
// standard version and generating software. Anything else meant for the header has to be written
// before this call.
void DEzuvUDU::fechaCabecalhoSIB()
{
    const TcabecalhoTransacaoSIB& c = mensagemSIB.cabecalho;
    // Places the line break and the indent of 6 by hand, because getIdentificacaoPrestador
    // supplies the inner text ready-made; the closing tag is joined directly after it.
    const auto prestador = [](const QString& nome, const TidentificacaoPrestadorSIB& p) {
        return abreSIB(4, nome) + QStringLiteral("\r\n") + recuo(6) + p.getIdentificacaoPrestador() + fechaSIB(4, nome);
    };
    grava(prestador(QStringLiteral("origem"), c.origem));
    grava(prestador(QStringLiteral("destino"), c.destino));
    // The configured schema version passes through getVersaoXSDSIB twice: the inner call's result
    // is the argument of the outer one, whose result is written.
    grava(elementoSIB(4, QStringLiteral("versaoPadrao"), TXMLConfig::getVersaoXSDSIB(TXMLConfig::getVersaoXSDSIB(XMLConfig.versionXSDSIB))));
    const Tidentificacao_software_gerador& s = c.identificacaoSoftwareGerador;
    grava(linhas({abreSIB(4, QStringLiteral("identificacaoSoftwareGerador")),
                  elementoSIB(6, QStringLiteral("nomeAplicativo"), dobrado(s.nomeAplicativo)),
                  elementoSIB(6, QStringLiteral("versaoAplicativo"), dobrado(s.versaoAplicativo)),
                  elementoSIB(6, QStringLiteral("fabricanteAplicativo"), dobrado(s.fabricanteAplicativo)),
                  fechaSIB(4, QStringLiteral("identificacaoSoftwareGerador"))}));
    grava(fechaSIB(2, QStringLiteral("cabecalho")));
}

// Body frame.

void DEzuvUDU::abreOperadoraParaANSSIB()
{
    // Opens two levels at once; fechaOperadoraParaANSSIB closes them in reverse order.
    grava(linhas({abreSIB(2, QStringLiteral("mensagem")), abreSIB(4, QStringLiteral("operadoraParaANS"))}));
}

// Movements are written at depth 8 inside this element, so it must be open before the first and
// closed after the last.
void DEzuvUDU::abreBeneficiariosSIB()
{
    grava(abreSIB(6, QStringLiteral("beneficiarios")));
}

void DEzuvUDU::fechaBeneficiariosSIB()
{
    grava(fechaSIB(6, QStringLiteral("beneficiarios")));
}

// Complete in one call and at the same depth as beneficiarios: it states why no beneficiaries are
// sent and needs no separate closing.
void DEzuvUDU::geraNaoEnvioBeneficiariosSIB()
{
    grava(linhas({abreSIB(6, QStringLiteral("naoEnvioBeneficiarios")),
                  elementoSIB(8, QStringLiteral("motivoNaoEnvioBeneficiarios"),
                              dobrado(mensagemSIB.operadoraParaANS.naoEnvioBeneficiarios.motivoNaoEnvioBeneficiarios)),
                  fechaSIB(6, QStringLiteral("naoEnvioBeneficiarios"))}));
}

void DEzuvUDU::fechaOperadoraParaANSSIB()
{
    grava(linhas({fechaSIB(4, QStringLiteral("operadoraParaANS")), fechaSIB(2, QStringLiteral("mensagem"))}));
}

// Inclusion.

void DEzuvUDU::geraInclusaoIdentificacaoSIB()
{
    // Leaves the inclusao element open. The address and then the link must follow, since
    // geraInclusaoVinculoSIB writes the closing tag.
    grava(linhas({abreSIB(8, QStringLiteral("inclusao")), identificacao(mensagemSIB.operadoraParaANS.beneficiarios.inclusao.identificacao)}));
}

void DEzuvUDU::geraInclusaoEnderecoSIB()
{
    grava(endereco(mensagemSIB.operadoraParaANS.beneficiarios.inclusao.endereco, false));
}

void DEzuvUDU::geraInclusaoVinculoSIB()
{
    // An inclusion has no reactivation or cancellation dates, so the list is empty; the name
    // passed last is the element to close.
    grava(vinculo(mensagemSIB.operadoraParaANS.beneficiarios.inclusao.vinculo, {}, QStringLiteral("inclusao")));
}

// Correction.

void DEzuvUDU::geraRetificacaoIdentificacaoSIB()
{
    const TretificacaoBeneficiario& r = mensagemSIB.operadoraParaANS.beneficiarios.retificacao;
    // Unlike an inclusion, a correction carries the cco ahead of the identification. The
    // retificacao element stays open until geraRetificacaoVinculoSIB.
    grava(linhas({abreSIB(8, QStringLiteral("retificacao")), elementoSIB(10, QStringLiteral("cco"), r.cco.trimmed())}));
    grava(identificacao(r.identificacao));
}

void DEzuvUDU::geraRetificacaoEnderecoSIB()
{
    grava(endereco(mensagemSIB.operadoraParaANS.beneficiarios.retificacao.endereco, true));
}

void DEzuvUDU::geraRetificacaoVinculoSIB()
{
    const TvinculoAlteracao& v = mensagemSIB.operadoraParaANS.beneficiarios.retificacao.vinculo;
    QStringList datas;
    if (definida(v.dataReativacao))
        datas << elementoSIB(12, QStringLiteral("dataReativacao"), dataTISS(v.dataReativacao));
    // Date and reason travel as a pair: if just the reason is filled, dataCancelamento is still
    // written, with the empty text dataTISS gives for that date.
    if (definida(v.dataCancelamento) || definido(v.motivoCancelamento))
        datas << elementoSIB(12, QStringLiteral("dataCancelamento"), dataTISS(v.dataCancelamento))
              << elementoSIB(12, QStringLiteral("motivoCancelamento"), dobrado(v.motivoCancelamento));
    grava(vinculo(v, datas, QStringLiteral("retificacao")));
}

// Reactivation, contract change and cancellation.

void DEzuvUDU::geraReativacaoSIB()
{
    // Complete in one call, opening and closing its own element, so it must not be placed inside
    // an open inclusion or correction.
    const Treativacao& r = mensagemSIB.operadoraParaANS.beneficiarios.reativacao;
    grava(linhas({abreSIB(8, QStringLiteral("reativacao")), elementoSIB(10, QStringLiteral("cco"), r.cco.trimmed()),
                  elementoSIB(10, QStringLiteral("dataReativacao"), dataTISS(r.dataReativacao)),
                  fechaSIB(8, QStringLiteral("reativacao"))}));
}

void DEzuvUDU::geraMudancaContratualSIB()
{
    const TmudancaContratutal& m = mensagemSIB.operadoraParaANS.beneficiarios.mudancaContratutal;
    QStringList l{abreSIB(8, QStringLiteral("mudancaContratual")), elementoSIB(10, QStringLiteral("cco"), m.cco.trimmed()),
                  elementoSIB(10, QStringLiteral("relacaoDependencia"), m.relacaoDependencia.trimmed())};
    // The holder's code is just trimmed here, whereas the link block also runs it through
    // removeAcentos.
    seDefinido(l, 10, QStringLiteral("codigoBeneficiarioTitular"), m.codigoBeneficiarioTitular, m.codigoBeneficiarioTitular.trimmed());
    l << elementoSIB(10, QStringLiteral("dataContratacao"), dataTISS(m.dataContratacao));
    // Uses the rule that writes both plan numbers together, not the one used for inclusions and
    // corrections.
    planoRegraB(l, 10, m.numeroPlanoANS, m.numeroPlanoPortabilidade, m.numeroPlanoOperadora);
    // Both coverage fields are written even when blank, while the link block omits them when
    // unset.
    l << elementoSIB(10, QStringLiteral("coberturaParcialTemporaria"), m.coberturaParcialTemporaria.trimmed())
      << elementoSIB(10, QStringLiteral("itensExcluidosCobertura"), m.itensExcluidosCobertura.trimmed());
    empregador(l, 10, m.cnpjEmpresaContratante, m.ceiEmpresaContratante);
    l << fechaSIB(8, QStringLiteral("mudancaContratual"));
    grava(linhas(l));
}

// Writes the date and the reason without testing them; the caller has to fill both beforehand.
void DEzuvUDU::geraCancelamentoSIB()
{
    const TexclusaoBeneficiario& c = mensagemSIB.operadoraParaANS.beneficiarios.cancelamento;
    grava(linhas({abreSIB(8, QStringLiteral("cancelamento")), elementoSIB(10, QStringLiteral("cco"), c.cco.trimmed()),
                  elementoSIB(10, QStringLiteral("dataCancelamento"), dataTISS(c.dataCancelamento)),
                  elementoSIB(10, QStringLiteral("motivoCancelamento"), c.motivoCancelamento.trimmed()),
                  fechaSIB(8, QStringLiteral("cancelamento"))}));
}

// Epilogue.

void DEzuvUDU::geraRodapeSIB()
{
    // Taken before the epilogue is written, because the epilogue contains the hash and could not
    // be part of its own input.
    const QString h = hashDoArquivo();
    // Also closes the root element, so nothing may be appended to the message after this.
    gravaLinha(linhas({abreSIB(2, QStringLiteral("epilogo")), elementoSIB(4, QStringLiteral("hash"), h),
                       fechaSIB(2, QStringLiteral("epilogo")), QStringLiteral("</mensagemSIB>")}),
               Modo::Acrescenta, false);
    // Validation below works from the file name, so the output is closed first and the complete
    // file is there to be read.
    saida_.fecha();
    hash_ = h;
    restauraCFGRegional();
    const QString resultado = validaXSDSIB(XMLConfig.fileName, XMLConfig.xsdLocation);
    // Just the exact text "ok" counts as valid; any other result is kept as the error message.
    XMLisValid_ = resultado == QLatin1String("ok");
    // Emptied on every run, so errors of an earlier message do not linger and a valid one leaves
    // the list empty.
    erros_.clear();
    if (!XMLisValid_)
        erros_ << resultado;
    mostraValidacao(QStringLiteral("SIB"), resultado);
}
