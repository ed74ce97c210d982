/*
 * Builds the common header of the APAC sheets and fills it from one database row before handing
 * that row to the concrete sheet. The constructor lays out named fields, and preenche later puts
 * values into them by the same names. In preenche the order matters: it reads the row, switches to
 * the billing company, positions the shared patient, fills the header and then calls preencheAPAC,
 * which relies on that company and patient. The layout and fill helpers here serve the derived
 * sheets.
 */
#include "billing/sus/xFichaAPAC.h"

#include <optional>

#include "billing/sus/xLaudosAIH.h"
#include "data/atendimento/xEmpresaDeVolta.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/report/Picture.h"

using namespace laudoaih;

QString SecretariaAPAC(const QString& uf)
{
    static constexpr std::pair<const char*, const char*> linhas[] = {
        {"AP", "SECRETARIA DA SAÚDE DO ESTADO DA AMAPÁ"},
        {"BA", "SECRETARIA DA SAÚDE DO ESTADO DA BAHIA"},
        {"MG", "SECRETARIA DA SAÚDE DO ESTADO DE MINAS"},
        {"PE", "SECRETARIA DA SAÚDE DO ESTADO DE PERNAMBUCO"},
        {"SE", "SECRETARIA DA SAÚDE DO ESTADO DE SERGIPE"},
        {"PB", "SECRETARIA DA SAÚDE DO ESTADO DA PARAIBA"},
        {"SP", "SECRETARIA DA SAÚDE DO ESTADO DE SÃO PAULO"},
        {"RJ", "SECRETARIA DA SAÚDE DO ESTADO DO RIO DE JANEIRO"},
    };
    // The state is trimmed but compared with its case, so " SP " finds its line while "sp" falls
    // through to the default below.
    for (const auto& [estado, linha] : linhas)
        if (uf.trimmed() == QLatin1String(estado))
            return QString::fromUtf8(linha);
    return QStringLiteral("SECRETARIA DA SAÚDE DO ESTADO DA BAHIA ");
}

TFichaAPAC::TFichaAPAC(const QString& nomeFormulario, const QString& titulo1, const QString& titulo2,
                       Cabecalho cabecalho)
    : TFormularioLaudo(report::Paper::A4, nomeFormulario), cabecalho_(cabecalho)
{
    title = titulo2.trimmed();
    // preenche reaches the emblem as figuras_[0], so it has to stay the first figure laid out.
    figura(0, 60, 40, "Emblema");
    rotulo(70, QStringLiteral("SUS"), 40);
    valor(110, "SESAB", 60);
    if (cabecalho == Cabecalho::Laudo) {
        // Logo_ is set in this layout only; in the other one it stays null, which preenche checks
        // before loading an image.
        Logo_ = figura(180, 60, 40, "Logo");
        rotulo(250, QStringLiteral("Sistema Único de Saúde"), 360);
    } else {
        valor(230, "SECRETARIA", 380);
    }
    campo(620, QStringLiteral("ATENDIMENTO"), "CODIGOCPS");
    pula(14);
    if (cabecalho == Cabecalho::Laudo) {
        pula(14);
        rotulo(250, titulo1, 360);
    } else {
        rotulo(70, QStringLiteral("Ministerio da Saúde"), 150);
        rotulo(230, titulo1, 380);
        pula(14);
        rotulo(230, titulo2, 380);
    }
    pula(20);
    rodapeAtendente();
}

QString TFichaAPAC::de(const QVariantMap& apac, const char* coluna) const
{
    // A column that is missing or null gives an empty text, so callers need no check of their own.
    return apac.value(QString::fromLatin1(coluna)).toString().trimmed();
}

void TFichaAPAC::preenche()
{
    // The attendance's columns get a _CPS suffix so that they cannot be confused with what APAC.*
    // brings. The inner join means that an APAC without its attendance also counts as not found.
    const QVariantMap apac = impint::linha(
        QStringLiteral("SELECT APAC.*, CPS1.CONVENIO AS CONVENIO_CPS, CPS1.CODIGOPAC AS CODIGOPAC_CPS, "
                       "CPS1.DATASAIDA AS DATASAIDA_CPS "
                       "FROM APAC JOIN CPS1 ON (CPS1.CODIGOCPS = APAC.CODIGOCPS) WHERE APAC.INDICE = :INDICE"),
        {{QStringLiteral("INDICE"), indice}});
    // The establishment block shows the company that bills the APAC's plan; the one found comes back.
    std::optional<EmpresaDoPlano> empresaDoPlano;
    // The object lives until preenche returns, so the state, the logo and everything preencheAPAC
    // reads through empresa() belong to the same company. Moving it into a narrower scope would
    // end the switch too early.
    if (empresaDoPlano_)
        empresaDoPlano.emplace(apac.value(QStringLiteral("CONVENIO_CPS")).toInt());
    // Must come before preencheAPAC, whose patient fields are read from the shared patient.
    // Without a row the patient is left where it was.
    if (!apac.isEmpty())
        Dados->FixaPaciente(de(apac, "CODIGOPAC_CPS"));
    figuras_[0]->image = emblema(QStringLiteral("SUS"));
    const QString uf = empresa("UF");
    if (uf == QLatin1String("BA"))
        poe("SESAB", QStringLiteral("SESAB"));
    if (cabecalho_ == Cabecalho::Secretaria)
        poe("SECRETARIA", SecretariaAPAC(uf));
    else if (Logo_) {
        // Cleared first, so that a company without a logo does not print the one left from an
        // earlier sheet.
        Logo_->image = QImage();
        if (Dados->Empresas && Dados->Empresas->active() && !Dados->Empresas->isEmpty())
            Logo_->loadFromData(Dados->Empresas->field(QStringLiteral("LOGO")).asBytes());
    }
    poe("CODIGOCPS", de(apac, "CODIGOCPS"));
    poeAtendente();
    preencheAPAC(apac);
}

void TFichaAPAC::justificativaDiagnostico()
{
    // Places the fields only: each sheet's preencheAPAC has to fill NOMECID, CID, CIDSEC and
    // CIDOUTRO under these names.
    secao(QStringLiteral("JUSTIFICATIVA DO(S) PROCEDIMENTO(S) SOLICITADO(S)"));
    campo(0, QStringLiteral("DESCRIÇÃO DO DIAGNÓSTICO"), "NOMECID", 400);
    campo(410, QStringLiteral("CID 10 PRINCIPAL"), "CID", 130);
    pula();
    campo(0, QStringLiteral("CID10 SECUNDÁRIO"), "CIDSEC", 200);
    campo(210, QStringLiteral("CID10 CAUSAS "), "CIDOUTRO");
    pula();
}

void TFichaAPAC::poePaciente(const QVariantMap& apac, const char* responsavel)
{
    // The caption is shown again before the early return, because an earlier print may have hidden
    // it. With no row the shared patient may be somebody else, so none of its data is put.
    some("RotuloSexo", true);
    if (apac.isEmpty())
        return;
    for (const char* c : {"A_NOME", "MATRICULA", "SEXO", "MAE", "CELULAR", "TELEFONE", "CIDADE", "UF", "CEP"})
        poe(c, paciente(c));
    poe("SEGURADO", paciente(responsavel));
    poe("CODIGOPAC", de(apac, "CODIGOPAC_CPS"));
    poe("NASC", data(impint::valorDe(Dados->Paciente, "NASC")));
    poe("RACACOR", paciente("RacaCorDescric"));
    poe("ENDERECO", paciente("ENDERECO") + u' ' + paciente("NUMERO") + u' ' + paciente("BAIRRO"));
    const QString uf = paciente("UF"), cidade = paciente("CIDADE");
    // The code is looked up only when both state and city are known; otherwise the field is
    // emptied.
    poe("IBGE", uf.isEmpty() || cidade.isEmpty() ? QString() : codigoIBGE(uf, cidade, false));
    // With a discharge date the sex prints without its caption.
    some("RotuloSexo", apac.value(QStringLiteral("DATASAIDA_CPS")).isNull());
}
