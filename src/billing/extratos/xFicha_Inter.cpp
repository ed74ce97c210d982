/*
 * Builds two inpatient forms, the admission cover sheet and the responsibility term, in two
 * stages. The constructors create the bands and register the labels under text names in
 * controles_; Prepara then fills those labels from the attendance that is current in Dados->CPS1,
 * after bringing the shared patient to the same attendance, and ends in render. No print-time
 * handlers are attached here, so a caption has to be in place before render runs. On the cover
 * sheet, values that belong to the caller, such as the main procedure code or CodMedico, must be
 * set between construction and Prepara.
 */
#include "billing/extratos/xFicha_Inter.h"

#include <QDate>
#include <QStringList>

#include "billing/extratos/xCaixasPacienteInternacao.h"
#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "inpatient/admission/xFicha_InterNS.h"
#include "inpatient/admission/xRegrasBoletim.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The x and y arguments are pixels, while largura is the page width already in report units. The
// memo therefore starts at px(x) and takes the rest of the line up to the right edge, and
// autoStretch lets a long clinical text grow beyond the initial 14 pixels.
report::Memo* texto(report::Band* b, qreal y, qreal x, qreal largura)
{
    auto* m = b->add<report::Memo>(QRectF(report::px(x), report::px(y), largura - report::px(x), report::px(14)));
    m->autoStretch = true;
    m->font = report::font(QStringLiteral("Arial"), 8);
    return m;
}

// The empty case is separate because split on an empty string returns a list with one empty line.
// Here an empty text gives no lines, while "a\nb" gives two.
QStringList linhas(const QString& t) { return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n')); }

}  // namespace WS_UNIDADE
}  // namespace

// Lays out the sheet without reading any attendance. The last argument of valor and of some rotulo
// calls is the key that Prepara and preencheAssinatura use to find the label again, so renaming a
// key here means changing it there too.
TFicha_Inter::TFicha_Inter()
{
    namespace d = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 8};
    previewMinimizeButton = false;
    const qreal largura = page.contentWidth();
    ControlesFicha& c = controles_;

    report::Band* titulo = addBand(report::BandType::Title, px(100));
    titulo->name = QStringLiteral("Titulo");
    // The company block takes 60% of the width, leaving the right side of the band to the
    // attendance code, the bar code and the dates.
    cabecalho_ = new CabecalhoEmpresaInternacao(*titulo, largura * 0.6);
    c.valor(titulo, 0, 70, 300, "TITULO")->caption = QStringLiteral("FICHA DE INTERNAMENTO");
    c.valor(titulo, 460, 0, 100, "CODIGOCPS");
    CodigoBarras = titulo->add<report::Barcode>(QRectF(px(540), 0, px(170), px(30)), report::Symbology::Code128A);
    CodigoBarras->name = QStringLiteral("CodigoBarras");
    c.rotulo(titulo, 440, 38, 116, QStringLiteral("Data da Internação:"));
    data = c.valor(titulo, 558, 38, 70, "data");
    c.rotulo(titulo, 630, 38, 34, QStringLiteral("Hora:"));
    hora = c.valor(titulo, 666, 38, 50, "hora");
    c.rotulo(titulo, 440, 54, 34, QStringLiteral("Alta:"));
    // The discharge date and hour are printed as blanks, and Prepara does not fill them.
    c.rotulo(titulo, 476, 54, 80, QStringLiteral("___/___/___"));
    c.rotulo(titulo, 630, 54, 34, QStringLiteral("Hora:"));
    c.rotulo(titulo, 666, 54, 50, QStringLiteral("    :"));
    QRLabel50 = c.valor(titulo, 440, 70, 276, "QRLabel50");

    report::Band* corpo = addBand(report::BandType::Detail, px(240));
    corpo->name = QStringLiteral("Corpo");
    // This call receives the same control registry. Prepara dereferences labels such as
    // SEGURADO_ROTULO, TELEFONE and PRONTUARIO_ROTULO that this constructor does not create by
    // name itself, so they must be registered by the helpers it calls.
    CaixasPacienteInternacao(corpo, c, largura);
    MolduraFicha(corpo, c, 152, 86, largura, QStringLiteral(" Outras Informações "));
    c.rotulo(corpo, 4, 164, 28, QStringLiteral("Ala:"));
    w_Ala = c.valor(corpo, 34, 164, 160, "w_Ala");
    c.rotulo(corpo, 198, 164, 40, QStringLiteral("Leito:"));
    w_Leito = c.valor(corpo, 240, 164, 150, "w_Leito");
    RotuloGuia = c.rotulo(corpo, 394, 164, 34, QStringLiteral("Guia:"), "GUIA_ROTULO");
    w_TipoGuia = c.valor(corpo, 430, 164, 100, "w_TipoGuia");
    QRLabel46 = c.rotulo(corpo, 540, 164, 100, QStringLiteral("Day Hospital"), "QRLabel46");
    // The caption starts switched off and Prepara leaves it alone, so it shows when a caller
    // enables it.
    QRLabel46->enabled = false;
    c.rotulo(corpo, 4, 178, 52, QStringLiteral("Filiação:"), "FILIACAO_ROTULO");
    c.valor(corpo, 58, 178, 250, "MAE");
    c.rotulo(corpo, 310, 178, 12, QStringLiteral("e"), "E_ROTULO");
    c.valor(corpo, 324, 178, 250, "PAI");
    c.rotulo(corpo, 4, 192, 120, QStringLiteral("Médico Responsável:"));
    c.valor(corpo, 126, 192, 380, "w_Medico1");
    DataTrans = c.valor(corpo, 510, 192, 200, "DataTrans");
    c.rotulo(corpo, 4, 206, 28, QStringLiteral("CID:"));
    c.valor(corpo, 34, 206, 50, "A_CID");
    c.valor(corpo, 86, 206, 420, "QRLCID");
    c.rotulo(corpo, 4, 220, 70, QStringLiteral("Tipo Inter.:"), "TIPOINTER_ROTULO");
    c.valor(corpo, 76, 220, 120, "w_tipoInternacao2");

    // The clinical texts share one pattern: a side caption in the first 130 pixels and a memo from
    // pixel 132 on. The side captions are created without text, which Prepara supplies or blanks
    // according to a parameter.
    report::Band* filho1 = corpo->addChild(px(50));
    c.valor(filho1, 0, 0, 300, "HISTORICO_ROTULO")->caption = QStringLiteral("Histórico / Exames Físico");
    c.valor(filho1, 0, 14, 130, "QRLabel53");
    c.valor(filho1, 0, 28, 130, "QRLabel51");
    c.valor(filho1, 0, 42, 130, "QRLabel52");
    atendimento_ = d::texto(filho1, 14, 132, largura);
    // Kept as a member, as Filho4 is below, because Prepara switches between these two child
    // bands.
    Filho2 = corpo->addChild(px(20));
    c.valor(Filho2, 0, 0, 130, "QRLabel54");
    exame_ = d::texto(Filho2, 0, 132, largura);
    report::Band* filho3 = corpo->addChild(px(60));
    c.valor(filho3, 0, 0, 300, "DIAGNOSTICOS_ROTULO")->caption = QStringLiteral("Diagnósticos");
    c.valor(filho3, 0, 14, 130, "QRLabel55");
    diagnostico_ = d::texto(filho3, 14, 132, largura);
    c.valor(filho3, 0, 30, 130, "QRLabel38");
    tratamento_ = d::texto(filho3, 30, 132, largura);
    c.valor(filho3, 0, 46, 200, "OBSERVACAO_ROTULO")->caption = QStringLiteral("Observação");
    observacao_ = d::texto(filho3, 46, 132, largura);
    Filho4 = corpo->addChild(px(120));
    c.valor(Filho4, 0, 0, 300, "EVOLUCAO_ROTULO")->caption = QStringLiteral("Exames Complementares / Evolução");
    // The six writing lines fall at 18, 36 and so on up to 108 pixels, inside the 120 pixels of
    // the band. A seventh would land at 126, beyond its height.
    for (int i = 1; i <= 6; ++i)
        Filho4->add<report::Shape>(QRectF(0, px(i * 18.0), largura, 0.2), report::ShapeType::HorizontalLine);
    Filho4->enabled = false;

    report::Band* resumo = addBand(report::BandType::Summary, px(130));
    // The picture box ends at pixel 46, just above the signature line at 48. Prepara does not load
    // an image, so the box stays as the caller left it.
    Assinatura = resumo->add<report::Picture>(QRectF(px(260), 0, px(200), px(46)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    resumo->add<report::Shape>(QRectF(px(230), px(48), px(260), 0.2), report::ShapeType::HorizontalLine);
    c.valor(resumo, 230, 50, 260, "w_Medico")->alignment = Qt::AlignHCenter;
    c.valor(resumo, 230, 64, 260, "w_Cremeb")->alignment = Qt::AlignHCenter;
    resumo->add<report::Shape>(QRectF(0, px(92), px(220), 0.2), report::ShapeType::HorizontalLine);
    c.rotulo(resumo, 0, 94, 220, QStringLiteral("Paciente - Assinatura"));
    resumo->add<report::Shape>(QRectF(px(498), px(92), px(220), 0.2), report::ShapeType::HorizontalLine);
    c.rotulo(resumo, 498, 94, 220, QStringLiteral("Atendente - Assinatura"));
    c.rotulo(resumo, 0, 110, 150, QStringLiteral("Cód.do Proced. Principal"));
    w_CodPrincipal = c.valor(resumo, 152, 110, 80, "w_CodPrincipal");
    c.valor(resumo, 234, 110, 300, "w_NomePrincipal");
    c.rotulo(resumo, 540, 110, 120, QStringLiteral("Tipo de Internamento:"), "TIPOINT_ROTULO");
    c.valor(resumo, 662, 110, 56, "w_TipoInt");
    rodape_ = new RodapeInternacao(*this, QStringLiteral("xFicha_Inter"));
}

TFicha_Inter::~TFicha_Inter()
{
    // The two helpers were created with new in the constructor and are held by raw pointers, so
    // this object has to release them. The bands and labels came from the report's own add calls
    // and are not deleted here.
    delete cabecalho_;
    delete rodape_;
}

// Takes its input from the current row of CPS1 and from the public fields set by the caller. The
// shared patient and plan are positioned first because the header boxes, the insured text and the
// parents' names below are read from them. General filling comes before the form's own captions,
// so the later assignment wins when both write to the same label.
const report::Document& TFicha_Inter::Prepara()
{
    namespace d = WS_UNIDADE;
    using impint::campo;
    using impint::parametro;
    using impint::valorDe;
    db::DataSet* c = Dados->CPS1;
    // The shared patient and plan on the attendance's.
    Dados->FixaPaciente(campo(c, "CODIGOPAC"));
    // This moves the shared plan cursor, and Prepara does not put it back afterwards.
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), valorDe(c, "CONVENIO"));
    db::DataSet* p = Dados->Paciente;
    cabecalho_->Preenche();
    rodape_->Preenche();
    ControlesFicha& k = controles_;
    impint::poeAtendimento(k);
    CodigoBarras->text = campo(c, "CODIGOCPS");
    if (!dataatual) {
        data->caption = impint::data(valorDe(c, "A_DATAFAT"));
        hora->caption = impint::hora(valorDe(c, "A_HORA"));
    }
    // The evolution parameter chooses between two alternatives: "S" removes the exam text band and
    // shows the ruled lines for handwriting, and other values do the reverse. The height is
    // written in both cases, so calling Prepara again on the same object gives Filho2 its 20
    // pixels back.
    const bool evolucao = parametro("CapaInternaocaoEvolucao") == QLatin1String("S");
    Filho2->height = evolucao ? 0 : report::px(20);
    Filho2->enabled = !evolucao;
    Filho4->enabled = evolucao;
    // For company type "4" the insured label is hidden and, further down, the post is appended to
    // the value. SEGURADO "123" with POSTO "7" prints as "123( 7)".
    const bool empresa4 = campo(Dados->Empresas, "TIPOEMPRESA") == QLatin1String("4");
    Valor(QStringLiteral("SEGURADO_ROTULO"))->enabled = !empresa4;
    const QVariant atendimento = valorDe(c, "ATENDIMENTO");
    // The simple cover needs both the parameter and an ATENDIMENTO that is not null; a stored
    // empty text still qualifies. It hides three captions, while the memos beside them keep their
    // contents.
    const bool simples = !atendimento.isNull() && parametro("CapaInternamentoSimples") == QLatin1String("S");
    for (const char* nome : {"DIAGNOSTICOS_ROTULO", "QRLabel38", "OBSERVACAO_ROTULO"})
        Valor(QString::fromLatin1(nome))->enabled = !simples;
    atendimento_->lines = d::linhas(impresso_internacao::textoPuro(*c, "ATENDIMENTO"));
    exame_->lines = d::linhas(impresso_internacao::textoPuro(*c, "EXAME"));
    diagnostico_->lines = d::linhas(impresso_internacao::textoPuro(*c, "DIAGNOSTICO"));
    tratamento_->lines = d::linhas(impresso_internacao::textoPuro(*c, "TRATAMENTO"));
    observacao_->lines = d::linhas(impresso_internacao::textoPuro(*c, "OBSCPS"));
    // Without an ini file nothing is hidden. With one, a missing key reads as "0", and any value
    // other than exactly "0" hides the telephone, address and parents.
    const bool oculta = IniConfig && IniConfig->readString(QStringLiteral("internacao"), QStringLiteral("ocultadados"),
                                                            QStringLiteral("0")) != QLatin1String("0");
    for (const char* nome :
         {"TELEFONE_ROTULO", "TELEFONE", "ENDERECO_ROTULO", "ENDERECO", "FILIACAO_ROTULO", "E_ROTULO", "MAE", "PAI"})
        Valor(QString::fromLatin1(nome))->enabled = !oculta;
    // Runs before the SEGURADO caption is set, so the text composed for this form replaces
    // whatever the shared filling put there.
    PreencheCaixasPacienteInternacao(k);
    k.poe("SEGURADO", empresa4 ? campo(p, "SEGURADO") + QStringLiteral("( ") + campo(p, "POSTO") + QLatin1Char(')')
                               : campo(p, "SEGURADO"));
    k.poe("PAI", campo(p, "PAI"));
    k.poe("QRLCID", impint::descricaoCid(campo(c, "A_CID")));
    const QString tipo = campo(c, "TIPOATEND1").trimmed();
    // The type is turned into text twice, with a different flag for each of the two places that
    // show it. An empty result here also hides the label in the summary, so no caption stands
    // without a value.
    const QString tipoInt = TipoInternacaoFicha(tipo, false);
    k.poe("w_TipoInt", tipoInt);
    Valor(QStringLiteral("TIPOINT_ROTULO"))->enabled = !tipoInt.isEmpty();
    w_TipoGuia->caption =
        AcomodacaoInterNS(campo(c, "A_TIPO"), parametro("enfermariaparahospitaldia") == QLatin1String("S"));
    const bool codigoPac = parametro("ExibirCodPacFicha_Inter") == QLatin1String("S");
    Valor(QStringLiteral("PRONTUARIO_ROTULO"))->enabled = codigoPac;
    Valor(QStringLiteral("CODIGOPAC"))->enabled = codigoPac;
    // A type of "0" counts as no type, just like an empty one. The value is cleared as well as its
    // label hidden, so a text from an earlier Prepara cannot remain.
    const bool comTipo = !tipo.isEmpty() && tipo != QLatin1String("0");
    Valor(QStringLiteral("TIPOINTER_ROTULO"))->enabled = comTipo;
    k.poe("w_tipoInternacao2", comTipo ? TipoInternacaoFicha(tipo, true) : QString());
    // The responsible professional with the specialty: no line without a specialty row.
    const QVariant medico = CodMedico > 0 ? QVariant(CodMedico) : valorDe(c, "MEDRESP");
    const QVariantMap resp = impint::linha(QStringLiteral("SELECT M.A_NOME, E.NOME FROM MEDICOS M JOIN ESPECIALIDADE E "
                                                          "ON (E.CODESP = M.ESPECIAL) WHERE M.A_MEDICOS = :M"),
                                           {{"M", medico}});
    // An empty map means the join found no row, and the caption is cleared instead of printing a
    // lone " - ".
    k.poe("w_Medico1", resp.isEmpty() ? QString()
                                      : resp.value(QStringLiteral("A_NOME")).toString().trimmed() + QStringLiteral(" - ") +
                                            resp.value(QStringLiteral("NOME")).toString().trimmed());
    // With "S" the side captions name the texts and three section headings are blanked; otherwise
    // the headings stay and the side captions are empty. The two sets are alternatives, so
    // changing one usually means looking at the other.
    const bool relMedico = parametro("CapaInternaocaoRelMedico") == QLatin1String("S");
    // Pairs of control key and caption. The captions carry accents and are decoded with fromUtf8,
    // so this source has to stay in UTF-8.
    static const char* const laterais[][2] = {{"QRLabel38", "Evolução:"},      {"QRLabel51", "Exames Fisico:"},
                                              {"QRLabel52", "Exames Complementares:"}, {"QRLabel53", "História:"},
                                              {"QRLabel54", "Diagnósticos:"},  {"QRLabel55", "Tratamentos:"}};
    for (const auto& l : laterais)
        k.poe(l[0], relMedico ? QString::fromUtf8(l[1]) : QString());
    if (relMedico)
        for (const char* nome : {"HISTORICO_ROTULO", "EVOLUCAO_ROTULO", "DIAGNOSTICOS_ROTULO"})
            k.poe(nome, QString());
    // The procedure name is looked up from the caption of w_CodPrincipal, not from the data set.
    // The caller must therefore have set that code before calling Prepara.
    k.poe("w_NomePrincipal", impint::nomeProcedimento(w_CodPrincipal->caption.trimmed()));
    preencheAssinatura();
    return render();
}

// Chooses one signer in a fixed order: the professional in CodMedico, then the requester in
// SOLCREMEB, then the attendance's MEDRESP. Once a source is chosen the others are not tried, even
// if its query returns no row.
void TFicha_Inter::preencheAssinatura()
{
    using impint::campo;
    using impint::parametro;
    using impint::valorDe;
    db::DataSet* c = Dados->CPS1;
    ControlesFicha& k = controles_;
    // Every print starts from an empty signature block: another patient's professional
    // never reaches this sheet.
    k.poe("w_Medico", QString());
    k.poe("w_Cremeb", QString());
    Valor(QStringLiteral("w_Cremeb"))->enabled = parametro("AssinaEquipeMedica") != QLatin1String("S");
    const QString solicitante = campo(c, "SOLCREMEB").trimmed();
    // The requester comes from another table, so its columns are aliased to the names used for
    // MEDICOS and the lines below can read either result. With CodMedico 0 and SOLCREMEB "1234",
    // the lookup is by CRM "1234" and MEDRESP is ignored.
    const QVariantMap signatario =
        CodMedico > 0 ? impint::linha(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"),
                                      {{"M", CodMedico}})
        : !solicitante.isEmpty()
            ? impint::linha(QStringLiteral("SELECT NOME AS A_NOME, CRM AS A_CREMEB, UF AS UFCREMEB FROM MEDICOSOLICITANTE "
                                           "WHERE CRM = :CRM"),
                            {{"CRM", solicitante}})
            : impint::linha(QStringLiteral("SELECT A_NOME, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"),
                            {{"M", valorDe(c, "MEDRESP")}});
    // An unknown signer leaves both captions blank. The generic wording at the end is skipped too,
    // since it comes after this return.
    if (signatario.isEmpty())
        return;
    k.poe("w_Medico", signatario.value(QStringLiteral("A_NOME")).toString().trimmed());
    // A registration of 1234 in state BA prints as "CRM: 1234 / BA".
    k.poe("w_Cremeb", QStringLiteral("CRM: ") + signatario.value(QStringLiteral("A_CREMEB")).toString().trimmed() +
                          QStringLiteral(" / ") + signatario.value(QStringLiteral("UFCREMEB")).toString().trimmed());
    // Replaces the signer's data with neutral wording for signing by hand. It must follow the two
    // assignments above, or they would write the name back.
    if (parametro("removemedicocapaint") == QLatin1String("S")) {
        k.poe("w_Medico", QStringLiteral("Assinatura do Médico"));
        k.poe("w_Cremeb", QStringLiteral("CRM:"));
    }
}

// Lays out the term. The length of the fixed text decides the height of the body, so the text is
// fetched before that band is created.
TTermo_Resp::TTermo_Resp()
{
    using report::px;
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {12, 10, 12, 10};
    previewMinimizeButton = false;
    // No rows are bound to this report and it has no detail band, so it must be allowed to print
    // while empty.
    printIfEmpty = true;
    const qreal largura = page.contentWidth();
    ControlesFicha& c = controles_;
    report::Band* cabecalho = addBand(report::BandType::PageHeader, px(100));
    cabecalho_ = new CabecalhoEmpresaInternacao(*cabecalho, largura * 0.7);
    cabecalho_->Logo->stretch = false;
    auto* titulo = c.valor(cabecalho, 0, 72, 700, "TITULO");
    titulo->caption = QStringLiteral("Termo de Responsabilidade");
    titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    cabecalho->add<report::Shape>(QRectF(largura - px(80), 0, px(80), px(50)), report::ShapeType::Circle);
    c.valor(cabecalho, 0, 18, 0, "NUMERO");
    // The label is created with zero width and then placed by hand, because its position is
    // measured from the right edge in report units. At 18 pixels with a height of 14, its middle
    // is at 25, the centre of the 50-pixel circle.
    Valor(QStringLiteral("NUMERO"))->geometry = QRectF(largura - px(80), px(18), px(80), px(14));
    Valor(QStringLiteral("NUMERO"))->alignment = Qt::AlignHCenter;

    const QStringList texto = TextoTermo();
    // Each text line gets 13 pixels on top of 120 for the fields. The present 19 lines give 120 +
    // 247 = 367; the memo starts at 96 and ends at 343, which leaves 24 pixels below it.
    report::Band* corpo = addBand(report::BandType::Title, px(120 + 13.0 * texto.size()));
    corpo->name = QStringLiteral("Corpo");
    c.rotulo(corpo, 0, 0, 60, QStringLiteral("CÓDIGO:"));
    c.valor(corpo, 62, 0, 120, "CODIGOCPS");
    c.rotulo(corpo, 0, 18, 230, QStringLiteral("RESPONSÁVEL PELO(A) SENHOR(A):"));
    c.valor(corpo, 232, 18, 460, "PACIENTE");
    c.rotulo(corpo, 0, 40, 200, QStringLiteral("RESPONSÁVEL"));
    c.rotulo(corpo, 0, 56, 40, QStringLiteral("Nome"));
    c.valor(corpo, 42, 56, 400, "W_RESPONSAVEL");
    c.rotulo(corpo, 0, 72, 70, QStringLiteral("Identidade"));
    c.valor(corpo, 72, 72, 150, "W_IDENTIDADE");
    c.rotulo(corpo, 240, 72, 40, QStringLiteral("C.P.F."));
    c.valor(corpo, 282, 72, 150, "w_CPF");
    auto* termo = corpo->add<report::Memo>(QRectF(0, px(96), largura, px(13.0 * texto.size())), texto);
    termo->font = report::font(QStringLiteral("Courier New"), 8);
    termo->autoStretch = true;

    report::Band* resumo = addBand(report::BandType::Summary, px(80));
    resumo->add<report::Shape>(QRectF(px(180), px(40), px(360), 0.2), report::ShapeType::HorizontalLine);
    c.rotulo(resumo, 180, 42, 360, QStringLiteral("Assinatura do Paciente/Responsável Legal"))->alignment = Qt::AlignHCenter;
    c.valor(resumo, 0, 64, 700, "w_Cidade");
    rodape_ = new RodapeInternacao(*this, QStringLiteral("Termo_Resp"));
}

TTermo_Resp::~TTermo_Resp()
{
    // As in the cover sheet, the header and footer helpers are owned through raw pointers and
    // released here.
    delete cabecalho_;
    delete rodape_;
}

QStringList TTermo_Resp::TextoTermo()
{
    // The lines are broken by hand for the fixed-pitch font of the memo, and an empty string makes
    // the gap between paragraphs. Lines may be added or removed freely as far as the height is
    // concerned, because the constructor counts them.
    return {
        QStringLiteral("Pelo presente termo, assumo inteira responsabilidade, como devedor solidário ou principal"),
        QStringLiteral("pagador, pelas despesas gerais do tratamento médico e hospitalar, inclusive serviços e"),
        QStringLiteral("medicamentos fornecidos por terceiros, do(a) paciente acima nomeado(a) e, no caso de"),
        QStringLiteral("parturiente, também do recém-nascido."),
        QString(),
        QStringLiteral("Assumo a responsabilidade pelo atendimento na categoria PARTICULAR caso a autorização do"),
        QStringLiteral("convênio não seja apresentada no prazo de 24 (vinte e quatro) horas úteis."),
        QString(),
        QStringLiteral("Estou ciente de que alguns contratos de convênio não cobrem procedimentos, materiais"),
        QStringLiteral("(próteses, órteses, materiais especiais, sabonete, fraldas descartáveis, chupeta, bolsa"),
        QStringLiteral("térmica e meias elásticas), medicamentos e fisioterapia, e de que devo procurar a central"),
        QStringLiteral("de informações do meu convênio."),
        QString(),
        QStringLiteral("Comprometo-me a depositar ou pagar as despesas não cobertas quando o hospital solicitar."),
        QString(),
        QStringLiteral("Declaro ainda que:"),
        QStringLiteral("A) as despesas não pagas na alta ou na apresentação da conta terão juros de mora;"),
        QStringLiteral("B) fica eleito o foro desta comarca para dirimir qualquer questão deste termo;"),
        QStringLiteral("C) recebi da recepção as normas e rotinas do hospital."),
    };
}

// Fills the term from the current attendance, with the patient record as fallback. FixaPaciente
// has to come first, otherwise the fallback values would belong to whichever patient was current
// before.
const report::Document& TTermo_Resp::Prepara()
{
    using impint::campo;
    db::DataSet* c = Dados->CPS1;
    Dados->FixaPaciente(campo(c, "CODIGOPAC"));
    db::DataSet* p = Dados->Paciente;
    cabecalho_->Preenche();
    rodape_->Preenche();
    ControlesFicha& k = controles_;
    k.poe("CODIGOCPS", campo(c, "CODIGOCPS"));
    k.poe("NUMERO", campo(c, "CODIGOCPS"));
    // The patient's APELIDO is preferred when it is not blank; otherwise the name stored on the
    // attendance prints.
    const QString apelido = campo(p, "APELIDO").trimmed();
    k.poe("PACIENTE", apelido.isEmpty() ? campo(c, "A_NOME") : apelido);
    // Prefers the attendance's field and falls back to the patient's when it is blank after
    // trimming. With no RESPONSAVEL the patient's own A_NOME is printed, so the patient stands as
    // the responsible person.
    const auto ouDoPaciente = [&](const char* doAtendimento, const char* doPaciente) {
        const QString v = campo(c, doAtendimento).trimmed();
        return v.isEmpty() ? campo(p, doPaciente) : v;
    };
    k.poe("W_RESPONSAVEL", ouDoPaciente("RESPONSAVEL", "A_NOME"));
    k.poe("W_IDENTIDADE", ouDoPaciente("IDENTIDADE", "IDENTIDADE"));
    k.poe("w_CPF", ouDoPaciente("A_CPF", "A_CPF"));
    QString cidade = campo(Dados->Empresas, "CIDADE");
    // Trailing spaces are removed so that the comma follows the city name directly.
    while (cidade.endsWith(QLatin1Char(' ')))
        cidade.chop(1);
    // The date is the day on which Prepara runs, not the admission date of the attendance.
    k.poe("w_Cidade", cidade + QStringLiteral(", ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                          QLatin1Char('.'));
    return render();
}
