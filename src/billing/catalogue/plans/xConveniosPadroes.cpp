/*
 * Fills a health-plan record with the defaults of its operator, driven by static tables whose rows
 * pair a rule with a column and a value. AplicaPadroesDoTipo reads the plan's type and name from
 * the record, picks the matching tables and runs them in turn through aplica, which tests each
 * column again, so a value filled by one table is kept by the fill rules of the next.
 * AplicaEscolhaDoTipo takes the type as an argument and overwrites instead of filling.
 * ParametrosDosPadroes walks the same tables for the parameter names they use. Configured values
 * arrive through the LeitorConfigurado callback.
 */
#include "billing/catalogue/plans/xConveniosPadroes.h"

#include <span>

#include "core/xParametros.h"
#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

// The rows of one operator's defaults, in the order they are applied.
enum class Regra {
    SeVazio,        // the fixed value into an empty field
    Configurado,    // the configured value into an empty field
    Endereco,       // the configured host followed by the path, into an empty field
    Inclusao,       // the fixed value, only while inserting (it overwrites the new plan's default)
    Limpa,          // always cleared
    CNPJEmpresa,    // the hospital's CNPJ into an empty field
};

// Limpa and CNPJEmpresa rows ignore valor and carry an empty text there; caminho is read for
// Endereco rows alone. The pointers refer to string literals, so a row owns nothing.
struct Padrao {
    Regra regra;
    const char* coluna;
    const char* valor;   // the fixed value, the parameter, or the parameter of the host
    const char* caminho = "";
};

// Used for type 1 and for names starting with PLANSERV. Five web-service columns share the host
// ConvPlanservWebService; changing that parameter reaches the plans whose fields are still empty,
// while addresses already stored stay as they are.
const Padrao kPlanserv[] = {
    {Regra::Configurado, "HTML", "ConvPlanservSite"},
    {Regra::Endereco, "HTML1", "ConvPlanservWebService", "/3_03_02/tissVerificaElegibilidade?wsdl"},
    {Regra::Endereco, "HTMLAUT", "ConvPlanservWebService", "/3_03_02/tissSolicitacaoProcedimento?wsdl"},
    {Regra::Endereco, "HTMLSTATUSAUTORIZA", "ConvPlanservWebService", "/3_03_02/tissSolicitacaoStatusAutorizacao?wsdl"},
    {Regra::Endereco, "HTMLCANCELA", "ConvPlanservWebService", "/3_03_02/tissCancelaGuia?wsdl"},
    {Regra::Endereco, "HTMLSTATUSRECURSOGLOSA", "ConvPlanservWebService",
     "/3_03_02/tissSolicitacaoStatusProtocoloRecurso?wsdl"},
    {Regra::SeVazio, "RAZAOSOCIAL", "PLANSERV"},
    {Regra::Configurado, "ENDERECO", "ConvPlanservEndereco"},
    {Regra::Configurado, "BAIRRO", "ConvPlanservBairro"},
    {Regra::Configurado, "CIDADE", "ConvPlanservCidade"},
    {Regra::Configurado, "CEP", "ConvPlanservCEP"},
    {Regra::Configurado, "UF", "ConvPlanservUF"},
    {Regra::Configurado, "FAX", "ConvPlanservFax"},
    {Regra::Configurado, "TELEFONE1", "ConvPlanservTelefone"},
    {Regra::SeVazio, "CNPJ", "04786682000160"},
    {Regra::SeVazio, "ANS", "323274"},
    {Regra::SeVazio, "TABMAT", "19"},
    {Regra::SeVazio, "TABMED", "20"},
    {Regra::Inclusao, "ADCAMB", "N"},
    {Regra::Inclusao, "ADCINT", "S"},
};

// Types 2, 6 and 18.
const Padrao kSulamericaBradesco[] = {
    {Regra::Limpa, "HTML1", ""},
    {Regra::Endereco, "HTMLAUT", "ConvSulBradescoWebService", "/tiss/v30303/tissSolicitacaoSenha"},
    {Regra::Endereco, "HTMLSTATUSAUTORIZA", "ConvSulBradescoWebService", "/tiss/v30303/tissSolicitacaoStatusAutorizacao"},
    {Regra::Endereco, "HTMLCANCELA", "ConvSulBradescoHomologacao", "/tiss/v30303/tissCancelaGuia"},
};

// Types 2 and 18.
const Padrao kBradesco[] = {
    {Regra::Endereco, "HTMLRECURSOGLOSA", "ConvBradescoWebServiceRecurso", "/tiss/v30500/tissEnviaRecursoGlosa"},
    {Regra::SeVazio, "CNPJ", "92693118000160"},
    {Regra::Configurado, "HTML", "ConvBradescoSite"},
    {Regra::Configurado, "CIDADE", "ConvBradescoCidade"},
    {Regra::Configurado, "UF", "ConvBradescoUF"},
    {Regra::SeVazio, "ANS", "005711"},
    {Regra::SeVazio, "TABMAT", "19"},
    {Regra::SeVazio, "TABMED", "20"},
    {Regra::SeVazio, "TABPROCTISS", "22"},
};

const Padrao kSulamerica[] = {
    {Regra::SeVazio, "RAZAOSOCIAL", "SULAMERICA SAUDE"},
    {Regra::Configurado, "ENDERECO", "ConvSulamericaEndereco"},
    {Regra::Configurado, "BAIRRO", "ConvSulamericaBairro"},
    {Regra::Configurado, "CIDADE", "ConvSulamericaCidade"},
    {Regra::Configurado, "UF", "ConvSulamericaUF"},
    {Regra::Configurado, "CEP", "ConvSulamericaCEP"},
    {Regra::SeVazio, "CNPJ", "01685053000156"},
    {Regra::SeVazio, "ANS", "000043"},
    {Regra::SeVazio, "TABMAT", "19"},
    {Regra::SeVazio, "TABMED", "20"},
    {Regra::Inclusao, "ADCAMB", "S"},
    {Regra::Inclusao, "ADCINT", "S"},
    {Regra::SeVazio, "TABPROCTISS", "22"},
};

const Padrao kGeap[] = {
    {Regra::SeVazio, "RAZAOSOCIAL", "GEAP AUTOGESTAO EM SAUDE"},
    {Regra::SeVazio, "ANS", "323080"},
    {Regra::SeVazio, "CNPJ", "03658432000182"},
    {Regra::Inclusao, "ADCAMB", "S"},
    {Regra::Inclusao, "ADCINT", "S"},
    {Regra::SeVazio, "TABPROCTISS", "22"},
};

// Type 5. Two registrations meet here: CODCRED receives the hospital's CNPJ passed by the caller,
// CNPJ the fixed one of the operator.
const Padrao kCassi[] = {
    {Regra::SeVazio, "RAZAOSOCIAL", "A CAIXA DE ASSIS. DOS FUNC. DO BB"},
    {Regra::CNPJEmpresa, "CODCRED", ""},
    {Regra::SeVazio, "ANS", "346659"},
    {Regra::SeVazio, "TABPROCTISS", "22"},
    {Regra::SeVazio, "TABMAT", "19"},
    {Regra::SeVazio, "TABMED", "20"},
    {Regra::Configurado, "ENDERECO", "ConvCassiEndereco"},
    {Regra::Configurado, "BAIRRO", "ConvCassiBairro"},
    {Regra::Configurado, "CIDADE", "ConvCassiCidade"},
    {Regra::Configurado, "CEP", "ConvCassiCEP"},
    {Regra::Configurado, "UF", "ConvCassiUF"},
    {Regra::Configurado, "HTML", "ConvCassiSite"},
    {Regra::Configurado, "EMAIL", "ConvCassiEmail"},
    {Regra::SeVazio, "CNPJ", "33719485000127"},
};

const Padrao kPetrobras[] = {
    {Regra::SeVazio, "RAZAOSOCIAL", "PETROBRAS"},
    {Regra::CNPJEmpresa, "CODCRED", ""},
    {Regra::SeVazio, "ANS", "366871"},
    {Regra::SeVazio, "TABPROCTISS", "22"},
    {Regra::SeVazio, "TABMAT", "19"},
    {Regra::SeVazio, "TABMED", "20"},
    {Regra::Configurado, "ENDERECO", "ConvPetrobrasEndereco"},
    {Regra::Configurado, "BAIRRO", "ConvPetrobrasBairro"},
    {Regra::Configurado, "CIDADE", "ConvPetrobrasCidade"},
    {Regra::Configurado, "CEP", "ConvPetrobrasCEP"},
    {Regra::Configurado, "UF", "ConvPetrobrasUF"},
    {Regra::Configurado, "HTML", "ConvPetrobrasSite"},
    {Regra::Configurado, "FAX", "ConvPetrobrasFax"},
    {Regra::Configurado, "TELEFONE1", "ConvPetrobrasTelefone"},
    {Regra::SeVazio, "CNPJ", "33000167000101"},
};

// Runs one table over the current record. The switch either finishes the row itself with continue
// (Limpa, Inclusao) or leaves a candidate in valor, which the test at the end writes when the
// field was blank and the candidate is not.
template <size_t N>
void aplica(db::DataSet& ds, const Padrao (&padroes)[N], bool inserindo, const QString& cnpjEmpresa,
            const LeitorConfigurado& configurado)
{
    for (const Padrao& p : padroes) {
        db::Field* f = ds.findField(QString::fromLatin1(p.coluna));
        // A dataset without the column skips the row, so one table can serve queries that select
        // different columns.
        if (!f)
            continue;
        const bool vazio = f->asString().trimmed().isEmpty();
        const QString fixo = QString::fromUtf8(p.valor);
        QString valor;
        switch (p.regra) {
        case Regra::Limpa:
            f->clear();
            continue;
        // On an existing plan the row does nothing, so a later choice in ADCAMB or ADCINT survives
        // further saves.
        case Regra::Inclusao:
            if (inserindo)
                f->setValue(fixo);
            continue;
        case Regra::SeVazio:
            valor = fixo;
            break;
        case Regra::CNPJEmpresa:
            valor = cnpjEmpresa.trimmed();
            break;
        // For this rule fixo holds the parameter's name, not a value to store.
        case Regra::Configurado:
            valor = configurado(fixo).trimmed();
            break;
        case Regra::Endereco: {
            QString base = configurado(fixo).trimmed();
            // The paths begin with a slash, so those ending the host are cut first: "host//" with
            // "/tiss/v30303/tissCancelaGuia" gives "host/tiss/v30303/tissCancelaGuia".
            while (base.endsWith(u'/'))
                base.chop(1);
            // A blank host leaves valor empty; otherwise the field would receive a bare path.
            if (!base.isEmpty())
                valor = base + QString::fromLatin1(p.caminho);
            break;
        }
        }
        if (vazio && !valor.isEmpty())
            f->setValue(valor);
    }
}

// Writes whatever the field already holds, unlike aplica; an absent column is ignored.
void sobrepoe(db::DataSet& ds, const char* coluna, const QVariant& valor)
{
    if (db::Field* f = ds.findField(QString::fromLatin1(coluna)))
        f->setValue(valor);
}

}  // namespace WS_UNIDADE
}  // namespace

QString ValorConfigurado(const QString& parametro)
{
    QString valor;
    BuscaParametro(parametro, valor);
    return valor;
}

void AplicaPadroesDoTipo(db::DataSet& convenio, bool inserindo, const QString& cnpjEmpresa,
                         const LeitorConfigurado& configurado)
{
    namespace u = WS_UNIDADE;
    const int tipo = convenio.field(QStringLiteral("FROMCONVENIO")).asInteger();
    const QString nome = convenio.field(QStringLiteral("A_NOME")).asString();
    // The name counts whatever the type: "PLANSERV X" matches through its first 8 letters,
    // "Planserv" does not, as the comparison is case-sensitive. Such a plan can go on to receive
    // the table of its own type below.
    if (tipo == 1 || nome.left(8) == QLatin1String("PLANSERV"))
        u::aplica(convenio, u::kPlanserv, inserindo, cnpjEmpresa, configurado);
    if (tipo == 2 || tipo == 6 || tipo == 18)
        u::aplica(convenio, u::kSulamericaBradesco, inserindo, cnpjEmpresa, configurado);
    if (tipo == 6)
        u::aplica(convenio, u::kSulamerica, inserindo, cnpjEmpresa, configurado);
    if (tipo == 2 || tipo == 18) {
        // The name depends on the type, so it cannot be a row of kBradesco, which types 2 and 18
        // share.
        if (convenio.field(QStringLiteral("RAZAOSOCIAL")).asString().trimmed().isEmpty())
            convenio.field(QStringLiteral("RAZAOSOCIAL"))
                .setValue(tipo == 2 ? QStringLiteral("BRADESCO INDIVIDUAL") : QStringLiteral("BRADESCO EMPRESARIAL"));
        u::aplica(convenio, u::kBradesco, inserindo, cnpjEmpresa, configurado);
    }
    if (tipo == 4)
        u::aplica(convenio, u::kGeap, inserindo, cnpjEmpresa, configurado);
    if (tipo == 5)
        u::aplica(convenio, u::kCassi, inserindo, cnpjEmpresa, configurado);
    if (tipo == 30)
        u::aplica(convenio, u::kPetrobras, inserindo, cnpjEmpresa, configurado);
}

QStringList ParametrosDosPadroes()
{
    namespace u = WS_UNIDADE;
    QStringList nomes;
    // The span lets tables of different lengths go through one lambda. A name is added at its
    // first appearance: ConvPlanservWebService, used by five rows, is listed once.
    const auto junta = [&nomes](std::span<const u::Padrao> padroes) {
        for (const u::Padrao& p : padroes)
            if ((p.regra == u::Regra::Configurado || p.regra == u::Regra::Endereco) &&
                !nomes.contains(QString::fromLatin1(p.valor)))
                nomes << QString::fromLatin1(p.valor);
    };
    // A table added to AplicaPadroesDoTipo needs its line here too, or its parameters go unlisted.
    junta(u::kPlanserv);
    junta(u::kSulamericaBradesco);
    junta(u::kBradesco);
    junta(u::kSulamerica);
    junta(u::kGeap);
    junta(u::kCassi);
    junta(u::kPetrobras);
    return nomes;
}

// Works from the tipo argument and does not read FROMCONVENIO. Types other than 2, 5, 6 and 19
// leave the record untouched.
void AplicaEscolhaDoTipo(db::DataSet& convenio, int tipo, const LeitorConfigurado& configurado)
{
    namespace u = WS_UNIDADE;
    struct Operadora {
        int tipo;
        const char *ans, *site, *cnpj, *razao;
    };
    // The fixed values repeat those of kCassi, kSulamerica and kBradesco (and the name given to
    // type 2), so a change has to be made in both places.
    static const Operadora operadoras[] = {
        {5, "346659", "ConvCassiSite", "33719485000127", "A CAIXA DE ASSIS. DOS FUNC. DO BB"},
        {6, "000043", "ConvSulamericaSite", "01685053000156", "SULAMERICA SAUDE"},
        {2, "005711", "ConvBradescoSite", "92693118000160", "BRADESCO INDIVIDUAL"},
    };
    for (const Operadora& o : operadoras) {
        if (o.tipo != tipo)
            continue;
        u::sobrepoe(convenio, "ANS", QString::fromLatin1(o.ans));
        // An unconfigured site leaves HTML2 as it was, while the other columns are still
        // overwritten.
        const QString site = configurado(QString::fromLatin1(o.site)).trimmed();
        if (!site.isEmpty())
            u::sobrepoe(convenio, "HTML2", site);
        u::sobrepoe(convenio, "FONTEREMUNERA", QStringLiteral("1"));
        u::sobrepoe(convenio, "CNPJ", QString::fromLatin1(o.cnpj));
        u::sobrepoe(convenio, "RAZAOSOCIAL", QString::fromLatin1(o.razao));
    }
    if (tipo == 19)
        u::sobrepoe(convenio, "TAMANHOMAT", 17);
}
