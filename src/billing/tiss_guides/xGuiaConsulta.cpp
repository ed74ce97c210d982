/*
 * Builds and fills a consultation or emergency guide whose boxes come from a layout table instead
 * of fixed code. The constructor walks the table's pieces, adds them to a single detail band and
 * stores a value label in the member its piece points to. When printing starts, preenche fills
 * those members step by step from the shared datasets of TDados, which must already stand on the
 * attendance to be printed. Flags in the table and tests for null members decide which boxes a
 * layout gets. Some steps overwrite boxes of earlier ones, so their order matters.
 */
#include "billing/tiss_guides/xGuiaConsulta.h"

#include <QDate>
#include <QStringList>

#include "billing/tiss_guides/xCaixasConsulta.h"
#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xLayoutConsulta.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "core/xParametros.h"
#include "core/xRotinasDocumentos.h"
#include "data/xCodigosConsulta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/PageFrame.h"
#include "platform/report/Picture.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// A dataset that is closed or has no row gives an empty text before a field is touched, and so
// does an invalid date.
QString diaConsulta(db::DataSet& ds, const char* campo)
{
    if (!ds.active() || ds.isEmpty())
        return {};
    const QDate d = ds.field(QString::fromLatin1(campo)).asDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Adds a free text of the layout and applies its style; the normal style keeps the label's default
// font. A piece without text gives an empty label, which can be filled later through its member.
report::Label* rotuloConsulta(report::Band& b, const PecaLayoutConsulta& p)
{
    auto* l = b.addLabel({p.x, p.y, p.largura, p.altura}, p.texto ? QString::fromUtf8(p.texto) : QString());
    switch (p.estilo) {
    case EstiloConsulta::Normal:
        break;
    case EstiloConsulta::Titulo:
        l->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
        l->alignment = Qt::AlignHCenter;
        break;
    case EstiloConsulta::Centro:
        l->alignment = Qt::AlignHCenter;
        break;
    case EstiloConsulta::Quebra:
        l->font = report::font(QStringLiteral("Arial"), 8);
        l->wordWrap = true;
        break;
    case EstiloConsulta::Secao:
        l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
        break;
    }
    return l;
}

// Adds a captioned box and, where the piece has one, a small note just under its lower edge,
// outside the height given in the table. The value label is returned, not the note, as it is the
// one to be filled.
report::Label* caixaComNota(report::Band& b, const PecaLayoutConsulta& p)
{
    const QRectF r(p.x, p.y, p.largura, p.altura);
    report::Label* v = CaixaConsulta(b, r, QString::fromUtf8(p.texto));
    if (p.nota) {
        auto* n = b.addLabel({r.x(), r.y() + r.height(), r.width(), 3}, QString::fromUtf8(p.nota));
        n->font = report::font(QStringLiteral("Arial"), 5);
    }
    return v;
}

}  // namespace WS_UNIDADE
}  // namespace

// Creates the controls from the table without reading the attendance; values are written by
// preenche when the print starts. The TDados reference is kept and must outlive the guide.
GuiaConsulta::GuiaConsulta(TDados& d, LayoutConsulta layout) : d_(d), layout_(layout)
{
    using namespace WS_UNIDADE;
    const TabelaLayoutConsulta& l = DadosLayoutConsulta(layout);
    page.setPaper(report::Paper::A4);
    page.margins = {10, 10, 10, 10};
    report::addPageFrame(*this);   // framed on its four sides
    title = QStringLiteral("Relatório do TREVANO");
    // No dataset is set on the report here, so it must print its detail band even without rows.
    printIfEmpty = true;
    previewMinimizeButton = false;
    auto* det = addBand(report::BandType::Detail, l.alturaBanda);
    if (l.bandaFixa) {
        det->name = QStringLiteral("DetailBand1");
        det->stretch = false;
    }
    for (const PecaLayoutConsulta& p : l.pecas) {
        const QRectF r(p.x, p.y, p.largura, p.altura);
        switch (p.peca) {
        case PecaConsulta::Caixa:
        case PecaConsulta::Texto: {
            report::Label* v = p.peca == PecaConsulta::Caixa ? caixaComNota(*det, p) : rotuloConsulta(*det, p);
            // The piece names its member by a pointer to member, so the table decides where the
            // label is kept. Fixed texts have none and are not stored.
            if (p.rotulo)
                this->*p.rotulo = v;
            break;
        }
        case PecaConsulta::LogoConvenio:
            det->add<report::DataPicture>(r, d.Convenio, QStringLiteral("LOGOMARCA"));
            break;
        case PecaConsulta::LogoEmpresa:
            // The name lets preenche find this logo again to hide it.
            det->add<report::DataPicture>(r, d.Empresas, QStringLiteral("LOGO"))->name = QStringLiteral("QRDBImage2");
            break;
        case PecaConsulta::Observacao:
            det->add<report::DataRichText>(r, d.CPS1, QStringLiteral("OBSCPS"))->name = QStringLiteral("OBSCPS");
            break;
        case PecaConsulta::Assinatura:
            Assinatura = det->add<report::Picture>(r);
            // Starts hidden, so the place for the signature stays empty until the picture is
            // enabled.
            Assinatura->enabled = false;
            Assinatura->stretch = false;
            break;
        }
    }
    beforePrint = [this](report::Report&, bool&) { preenche(); };
}

// Runs the filling steps in order. The contracted party comes early because the last step may
// replace its boxes, and the flag for the TISS 3 layout picks one of the two ways to fill in the
// professional.
void GuiaConsulta::preenche()
{
    const TabelaLayoutConsulta& l = DadosLayoutConsulta(layout_);
    db::DataSet& cps = *d_.CPS1;
    // Visible unless the setting is "1"; the default "0" applies when it is missing.
    if (report::Control* logo = detail()->control(QStringLiteral("QRDBImage2")))
        logo->enabled = util::readString(IniConfig, "tiss", "ocultalogo", QStringLiteral("0")) != QStringLiteral("1");
    preencheContratado();
    preencheNumeroEValor();
    preenchePagamentos();
    preencheBeneficiario();
    if (l.profissionalTiss3)
        preencheProfissionalTiss3();
    else
        preencheProfissional();
    preencheAtendimento();
    // The title depends on CODIGOPLA alone: 1 is a consultation, and another value prints the
    // emergency title.
    w_Titulo->caption = cps.field(QStringLiteral("CODIGOPLA")).asInteger() == 1
                            ? QStringLiteral("GUIA CONSULTA")
                            : QStringLiteral("GUIA ATENDIMENTO NA EMERGENCIA");
    // Has to come last: it overwrites the contracted party's name and box 9, including a card
    // machine number put there before.
    if (l.credenciadoIntercambio)
        preencheCredenciadoIntercambio();
}

// Boxes 9 to 11; the card machine's number wins over box 9.
void GuiaConsulta::preencheContratado()
{
    const TabelaLayoutConsulta& l = DadosLayoutConsulta(layout_);
    db::DataSet& empresa = *d_.Empresas;
    // ContratadoDaConsulta settles box 9 in both cases. Its name and CNES are used only when cobre
    // is set; otherwise the company's own are printed.
    const ContratadoConsulta c = ContratadoDaConsulta(d_);
    w_Campo9->caption = c.campo9;
    w_campoContratado->enabled = true;
    w_campoContratado->caption = c.cobre ? c.nome : TextoConsulta(empresa, "RAZAOSOCIAL");
    w_CNES->caption = c.cobre ? c.cnes : TextoConsulta(empresa, "CNES");
    QString maquineta;
    // The layout says where the machine number comes from: the attendance itself, or a system
    // parameter that is read only for plans of kinds 2 and 18. A blank number leaves box 9 as it
    // was.
    if (l.maquinetaDoAtendimento) {
        maquineta = TextoConsulta(*d_.CPS1, "MAQUINETA").trimmed();
    } else {
        const int tipo = d_.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
        if (tipo == 2 || tipo == 18)
            BuscaParametro(QStringLiteral("MaquinetaBradescoConsulta"), maquineta);
    }
    if (!maquineta.isEmpty())
        w_Campo9->caption = maquineta;
}

// "2- Nº", the attendance's number and the value line.
void GuiaConsulta::preencheNumeroEValor()
{
    const TabelaLayoutConsulta& l = DadosLayoutConsulta(layout_);
    db::DataSet& cps = *d_.CPS1;
    const int tipo = d_.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    DadosNumeroGuia n = DadosNumeroConsulta(d_);
    // The number's ingredients must be complete before NumeroGuiaImpresso is called below, so
    // these two optional ones are added first, where the layout uses them.
    if (l.somaGuia)
        n.somaGuia = d_.Convenio->field(QStringLiteral("SOMA_GUIA")).value();
    if (l.valorPorParametro) {
        QString mensagem;
        BuscaParametro(QStringLiteral("MensagemAutorizaçao"), mensagem);
        n.mensagemAutorizacao = mensagem.trimmed() == QStringLiteral("S");
    }
    w_Guia->caption = NumeroGuiaImpresso(n, l.variante);
    w_CodigoCPS->caption = QString::number(n.codigocps);
    // Present in some layouts only, hence the test.
    if (w_AGuia)
        w_AGuia->caption = n.aGuia;
    // These layouts show just the net amount. A null amount leaves the box blank instead of
    // printing zero.
    if (!l.valorPorParametro) {
        w_Valor->caption = cps.field(QStringLiteral("LIQUIDO")).isNull()
                               ? QString()
                               : util::formatFloat(QStringLiteral("#,##0.00"), cps.field(QStringLiteral("LIQUIDO")).asFloat());
        return;
    }
    const QString data = WS_UNIDADE::diaConsulta(cps, "A_DATAFAT");
    const QString valor = QStringLiteral("Valor da Consulta: ")
                          + util::formatFloat(QStringLiteral("#,##0.00"), cps.field(QStringLiteral("LIQUIDO")).asFloat());
    w_Valor->caption.clear();
    // True for a plan of kind 3 whose numeraGuiaUnimed is exactly "0"; it keeps the authorisation
    // text below from being printed.
    const bool unimedInteira = tipo == 3 && !n.numeraGuiaUnimed.trimmed().isEmpty() && n.numeraGuiaUnimed.trimmed() == QStringLiteral("0");
    // The value line is chosen in rising priority: blank, then the amount for kind 17 or else the
    // authorisation text with the date and a line to sign on. The parameter read afterwards can
    // still replace either with the amount.
    if (tipo == 17)
        w_Valor->caption = valor;
    else if (n.mensagemAutorizacao && !unimedInteira)
        w_Valor->caption = QStringLiteral("Tenho ciência que esta conta está sujeita a alterações após Auditoria, autorizo a sua "
                                          "cobrança junto ao convênio.\n")
                           + data + QStringLiteral("\n_____________________________");
    QString imprimeValor;
    BuscaParametro(QStringLiteral("imprimevalorguiac"), imprimeValor);
    if (imprimeValor.trimmed() == QStringLiteral("S"))
        w_Valor->caption = valor;
}

// The payments of a private attendance, where the layout has their box.
void GuiaConsulta::preenchePagamentos()
{
    // A layout without this box has nothing to fill, so the receipts are not queried.
    if (!w_FormaPagamento)
        return;
    // Cleared before the test of the plan kind, so that a kind other than 13 leaves it empty.
    w_FormaPagamento->caption.clear();
    if (d_.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger() != 13)
        return;
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // Cancelled receipts are left out. The null test is needed because NULL <> 'S' is not true in
    // SQL, and receipts without the mark would be lost.
    q.setSql(QStringLiteral("SELECT FORMAP, VALOR FROM RECIBO WHERE CPS = :CPS AND (EXCLUIDO IS NULL OR EXCLUIDO <> 'S')"));
    q.param(QStringLiteral("CPS")).setValue(d_.CPS1->field(QStringLiteral("CODIGOCPS")).asInteger());
    q.execute();
    QStringList linhas;
    // One line per receipt, its payment form and amount joined by an arrow; without receipts the
    // box stays empty.
    while (q.next())
        linhas << q.value(0).toString() + QStringLiteral(" -> ")
                      + util::formatFloat(QStringLiteral("R$ #,##0.00"), q.value(1).toDouble());
    w_FormaPagamento->caption = linhas.join(QLatin1Char('\n'));
}

// The plan, the beneficiary and, in the older layout, the plan's product and the company's
// address.
void GuiaConsulta::preencheBeneficiario()
{
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    w_ANS->caption = TextoConsulta(plano, "ANS");
    w_Matricula->caption = TextoConsulta(cps, "MATRICULA");
    w_Validade->caption = WS_UNIDADE::diaConsulta(cps, "A_VALIDADE");
    w_Nome->caption = TextoConsulta(cps, "A_NOME");
    w_Cartao->caption = TextoConsulta(*d_.Paciente, "CARTAO");
    // This one box stands for the whole group of the older layout: where it is missing, the boxes
    // below are missing too and must not be touched.
    if (!w_Plano)
        return;
    db::DataSet& empresa = *d_.Empresas;
    const int tipo = plano.field(QStringLiteral("FROMCONVENIO")).asInteger();
    w_Emissao->caption = WS_UNIDADE::diaConsulta(cps, "A_DATAFAT");
    w_NomeConvenio->caption = TextoConsulta(plano, "A_NOME");
    // Box 5: the plan's product; Bradesco's by the plan kind.
    w_Plano->caption.clear();
    // The product's description is looked up by its code; a blank code or an unknown one leaves
    // the box empty.
    if (!TextoConsulta(cps, "PLANO").trimmed().isEmpty()) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CODIGO = :PLANO"));
        q.param(QStringLiteral("PLANO")).setValue(cps.field(QStringLiteral("PLANO")).value());
        q.execute();
        if (q.next()) {
            w_Plano->caption = q.value(0).toString();
            q.close();
        }
    }
    // Comes after the lookup because for these two kinds the fixed word replaces the product
    // found.
    if (tipo == 2)
        w_Plano->caption = QStringLiteral("INDIVIDUAL");
    else if (tipo == 18)
        w_Plano->caption = QStringLiteral("EMPRESARIAL");
    // The street type code is taken from the settings, with "081" when none is set.
    w_TLog->caption = util::readString(IniConfig, "xml", "logradouro", QStringLiteral("081"));
    w_Endereco->caption = TextoConsulta(empresa, "ENDERECO");
    w_Cidade->caption = TextoConsulta(empresa, "CIDADE");
    w_UF->caption = TextoConsulta(empresa, "UF");
    w_IBGE->caption = TextoConsulta(empresa, "CIDADEIBGE");
    w_CEP->caption = TextoConsulta(empresa, "CEP");
}

// Boxes 20 to 24 of the older layout: the responsible professional, the second council
// number as his.
void GuiaConsulta::preencheProfissional()
{
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, CREMEB2, TIPOCONSELHO, UFCREMEB, A_CREMEB FROM MEDICOS WHERE A_MEDICOS = :M"));
    q.param(QStringLiteral("M")).setValue(d_.CPS1->field(QStringLiteral("MEDRESP")).value());
    q.execute();
    // Remembers whether the professional exists, so that the boxes are emptied and do not keep an
    // earlier print's data when he does not.
    const bool achou = q.next();
    w_Profissional->caption = achou ? q.value(0).toString() : QString();
    // The two number boxes differ: this one shows CREMEB2, while w_CremebMedico below shows
    // A_CREMEB.
    w_Cremeb->caption = achou ? q.value(1).toString() : QString();
    w_Conselho->caption = achou ? q.value(2).toString() : QString();
    w_UFCremeb->caption = achou ? q.value(3).toString() : QString();
    // Copied before the search below, so this box keeps the responsible professional's name even
    // if w_Profissional is replaced.
    w_NomeMedico->caption = w_Profissional->caption;
    w_CremebMedico->caption = achou ? q.value(4).toString() : QString();
    if (achou)
        q.close();
    QString cremeb2;
    BuscaParametro(QStringLiteral("Cremeb2"), cremeb2);
    // With the parameter at "S", a filled second number is searched as another professional's main
    // number, and his name goes into the box. If nobody has it, the responsible professional's
    // name stays.
    if (cremeb2.trimmed() == QStringLiteral("S") && !w_Cremeb->caption.trimmed().isEmpty()) {
        db::Statement c2(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        c2.setSql(QStringLiteral("SELECT FIRST 1 A_NOME FROM MEDICOS WHERE A_CREMEB = :C"));
        c2.param(QStringLiteral("C")).setValue(w_Cremeb->caption.trimmed());
        c2.execute();
        if (c2.next()) {
            w_Profissional->caption = c2.value(0).toString();
            c2.close();
        }
    }
}

// Boxes 12 to 15 of the TISS 3 layout: the responsible professional, by a private bound
// query, his council by its TISS code.
void GuiaConsulta::preencheProfissionalTiss3()
{
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // A CREMEB2 that is blank after trimming becomes NULL and COALESCE then takes A_CREMEB, so a
    // field holding just spaces does not print an empty number.
    q.setSql(QStringLiteral("SELECT A_NOME, COALESCE(NULLIF(TRIM(CREMEB2), ''), A_CREMEB), TIPOCONSELHO, UFCREMEB\n"
                            "FROM MEDICOS WHERE A_MEDICOS = :MEDICO"));
    q.param(QStringLiteral("MEDICO")).setValue(d_.CPS1->field(QStringLiteral("MEDRESP")).value());
    q.execute();
    const bool achou = q.next();
    w_Profissional->caption = achou ? q.value(0).toString() : QString();
    w_Cremeb->caption = achou ? q.value(1).toString() : QString();
    w_UFCremeb->caption = achou ? q.value(3).toString() : QString();
    QString conselho;
    // The stored council is turned into its code through the output argument; without a
    // professional the text stays empty.
    if (achou)
        CodigoConselho(q.value(2).toString(), conselho);
    w_Conselho->caption = conselho;
    if (achou)
        q.close();
    w_NomeMedico->caption = w_Profissional->caption;
    // Number and state joined, so 1234 and BA give "1234/BA". Both boxes have to be filled before
    // this line.
    w_CremebMedico->caption = w_Cremeb->caption + QStringLiteral("/") + w_UFCremeb->caption;
}

// The CBO, the attendance and its procedure; the older layout's diagnosis and exit, the
// TISS 3 layout's newborn box.
void GuiaConsulta::preencheAtendimento()
{
    const TabelaLayoutConsulta& l = DadosLayoutConsulta(layout_);
    db::DataSet& cps = *d_.CPS1;
    const int tipo = d_.Convenio->field(QStringLiteral("FROMCONVENIO")).asInteger();
    W_CBO->caption.clear();
    // The layout names the column of ESPECIALIDADE that holds its CBO, so the same lookup serves
    // the different layouts. Without a specialty the box stays blank.
    if (!TextoConsulta(cps, "ESPECIALIDADE").trimmed().isEmpty())
        W_CBO->caption = d_.retornapesqcampo(QStringLiteral("ESPECIALIDADE"), QString::fromLatin1(l.colunaCBO),
                                             QStringLiteral("CODESP"), TextoConsulta(cps, "ESPECIALIDADE"));
    const QString data = WS_UNIDADE::diaConsulta(cps, "A_DATAFAT");
    w_Acidente->caption = TextoConsulta(cps, "INDICAACIDENTE");
    w_Data->caption = data;
    // The procedure first: it leaves the item list on the principal item, whose table the
    // table box shows.
    w_Principal->caption = ProcedimentoDaConsulta(d_);
    w_PadraoTiss->caption = TabelaTissDoItem(d_);
    w_TipoConsulta->caption = TextoConsulta(cps, "PRENATAL");
    // For plans of kind 26 a filled parameter replaces the text of the box that the layout points
    // to. It stands after the boxes above so that they do not overwrite it.
    if (tipo == 26) {
        QString camed;
        BuscaParametro(QStringLiteral("CAMEDConsultaTiss"), camed);
        if (!camed.isEmpty())
            (this->*l.caixaCamed)->caption = camed;
    }
    // The newborn mark is worked out from the attendance date and the birth date, in layouts that
    // have the box.
    if (W_RN)
        W_RN->caption = AtendimentoRN(cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(),
                                      cps.field(QStringLiteral("NASC")).asDateTime().date());
    // Stands for the older layout's group of diagnosis and exit boxes; without it the rest does
    // not apply.
    if (!w_TipoDoenca)
        return;
    w_TipoDoenca->caption = TextoConsulta(cps, "TIPODOENCA");
    const QString tempo = TextoConsulta(cps, "TEMPODOENCA");
    const QString unidade = TextoConsulta(cps, "TEMPODOENCAUND");
    // Length and unit joined, so 3 and M give "3/M"; with both empty the slash is left out too.
    w_TempoDoenca->caption = tempo.isEmpty() && unidade.isEmpty() ? QString() : tempo + QStringLiteral("/") + unidade;
    w_CID->caption = TextoConsulta(cps, "A_CID");
    const QString saida = TextoConsulta(cps, "TIPOSAIDA").trimmed();
    // A blank exit type is printed as "5".
    W_TIPOSAIDA->caption = saida.isEmpty() ? QStringLiteral("5") : saida;
    // Without a date the signature lines get blanks between slashes, to be filled in by hand.
    const QString linhaData = data.isEmpty() ? QStringLiteral("      /      /") : data;
    w_Data1->caption = linhaData;
    w_Data2->caption = linhaData;
}

// A credentialed professional of an exchange plan bills through his own entity.
void GuiaConsulta::preencheCredenciadoIntercambio()
{
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    // Both conditions must hold, plan kind 27 and situation "4"; otherwise the boxes keep what
    // preencheContratado wrote.
    if (plano.field(QStringLiteral("FROMCONVENIO")).asInteger() != 27
        || TextoConsulta(cps, "A_SITUACAO").trimmed() != QStringLiteral("4"))
        return;
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT FIRST 1 RAZAOSOCIAL, CREDENCIADO, CPF, CNPJ FROM MEDICOCOBRANCA\n"
                            "WHERE A_MEDICOS = :MEDICO AND CONVENIO = :CONVENIO"));
    q.param(QStringLiteral("MEDICO")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
    q.param(QStringLiteral("CONVENIO")).setValue(plano.field(QStringLiteral("CONVENIO")).value());
    q.execute();
    // Without a billing entity for this professional and plan, nothing is replaced.
    if (q.next()) {
        w_campoContratado->caption = q.value(0).toString();
        const QString credenciado = q.value(1).toString().trimmed();
        const QString cpf = q.value(2).toString().trimmed();
        // Box 9 takes the first one filled of the accreditation code, the CPF and the CNPJ.
        w_Campo9->caption = !credenciado.isEmpty() ? credenciado : !cpf.isEmpty() ? cpf : q.value(3).toString();
        q.close();
    }
}
