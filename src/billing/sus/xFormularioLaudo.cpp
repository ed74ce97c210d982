/*
 * Gives the request forms their page, their layout cursor and their print cycle. A derived
 * constructor calls the layout helpers from top to bottom; they place controls at y_ and record
 * value labels in valores_ and pictures in figuras_. For each print, Prepara empties what was
 * recorded, calls the form's preenche and renders. The shared blocks come as a layout method and,
 * for some, a matching filling method, tied together only by the label names.
 */
#include "billing/sus/xFormularioLaudo.h"

#include <QDate>
#include <QTime>

#include "billing/sus/xLaudosAIH.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

TFormularioLaudo::TFormularioLaudo(report::Paper papel, const QString& rodape)
{
    using report::px;
    page.setPaper(papel);
    // Paper and margins have to be set before contentWidth is read, because largura_ depends on
    // both. Dividing by px(1) turns it into the screen units that the layout helpers take.
    page.margins = {8, 8, 8, 8};
    largura_ = page.contentWidth() / px(1);
    corpo_ = addBand(report::BandType::Title, px(980));
    // Without a form name there is no footer band and rodape_ stays null.
    if (!rodape.isEmpty()) {
        rodape_ = addBand(report::BandType::PageFooter, px(24));
        report::Label* nome = rodape_->addLabel(QRectF(0, px(12), px(200), px(10)), rodape);
        nome->name = QStringLiteral("NomeFormulario");
        nome->font = report::font(QStringLiteral("Arial"), 5);
    }
}

TFormularioLaudo::~TFormularioLaudo() = default;

const report::Document& TFormularioLaudo::Prepara()
{
    previewMinimizeButton = false;
    // Values are emptied and also enabled again, which undoes any some call of the previous print.
    // Captions made by rotulo are not in valores_, so a named one that was hidden stays hidden
    // until some shows it.
    for (report::Label* v : valores_) {
        v->caption.clear();
        v->enabled = true;
    }
    for (report::Picture* f : figuras_)
        f->clear();
    // Filling has to come between the clearing and the rendering: earlier it would be wiped, later
    // it would not reach the document.
    preenche();
    return render();
}

void TFormularioLaudo::Imprime(bool direto)
{
    // Since this runs preenche, a caller should not call Prepara just before: a form that resets
    // its inputs while filling would print the defaults.
    Prepara();
    laudoaih::mostra(*this, direto);
}

report::Label* TFormularioLaudo::secao(const QString& texto)
{
    // A heading takes 19 units in all, 4 above it and 15 for its own line, so the next control
    // needs no pula.
    pula(4);
    report::Label* l = controles_.rotulo(corpo_, 0, y_, largura_, texto);
    l->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
    pula(15);
    return l;
}

report::Label* TFormularioLaudo::rotulo(qreal x, const QString& texto, qreal w, const char* nome)
{
    // A width of zero or less means up to the right margin, so the last control on a line can
    // leave it out.
    return controles_.rotulo(corpo_, x, y_, w > 0 ? w : largura_ - x, texto, nome);
}

report::Label* TFormularioLaudo::valor(qreal x, const char* nome, qreal w)
{
    report::Label* l = controles_.valor(corpo_, x, y_, w > 0 ? w : largura_ - x, nome);
    // Being listed here is what makes Prepara clear and enable the label.
    valores_.push_back(l);
    return l;
}

report::Label* TFormularioLaudo::campo(qreal x, const QString& texto, const char* nome, qreal w)
{
    // The caption's width is estimated from its length: "CNPJ:" has 5 characters, giving 5 * 4.6 +
    // 4 = 27. With x 420 and w 200 the value starts at 447 and is 173 wide. The w must exceed the
    // caption's width, or the value runs to the right margin.
    const qreal larguraRotulo = qreal(texto.size()) * 4.6 + 4;
    rotulo(x, texto, larguraRotulo);
    return valor(x + larguraRotulo, nome, w > 0 ? w - larguraRotulo : 0);
}

report::Label* TFormularioLaudo::texto(const char* nome, qreal altura)
{
    report::Label* l = valor(0, nome);
    l->wordWrap = true;
    l->geometry.setHeight(report::px(altura));
    pula(altura + 2);
    return l;
}

report::Picture* TFormularioLaudo::figura(qreal x, qreal w, qreal h, const char* nome)
{
    using report::px;
    auto* p = corpo_->add<report::Picture>(QRectF(px(x), px(y_), px(w), px(h)));
    p->name = QString::fromLatin1(nome);
    p->stretch = true;
    p->keepRatio = true;
    // The order of the calls fixes the index by which a form reaches each picture.
    figuras_.push_back(p);
    return p;
}

void TFormularioLaudo::some(const char* nome, bool visivel)
{
    // A name that is not found is ignored.
    if (report::Label* l = controles_.busca(QString::fromLatin1(nome)))
        l->enabled = visivel;
}

void TFormularioLaudo::estabelecimentos()
{
    campo(0, QStringLiteral("Nome do Estabelecimento Solicitante"), "SOLICITANTE", 520);
    campo(540, QStringLiteral("CNES"), "CNESSOLICITANTE");
    pula();
    campo(0, QStringLiteral("Nome do Estabelecimento Executante"), "EXECUTANTE", 520);
    campo(540, QStringLiteral("CNES"), "CNESEXECUTANTE");
    pula();
}

void TFormularioLaudo::poeEstabelecimentos(bool executantePorTipo)
{
    poe("SOLICITANTE", laudoaih::empresa("RAZAOSOCIAL"));
    poe("CNESSOLICITANTE", laudoaih::empresa("CNES"));
    // Name and CNES are taken from one result, so the two always describe the same establishment.
    const laudoaih::Estabelecimento x = laudoaih::executante(executantePorTipo);
    poe("EXECUTANTE", x.nome);
    poe("CNESEXECUTANTE", x.cnes);
}

// Only lays out the line and moves to the next one; the form's own preenche has to fill the four
// values.
void TFormularioLaudo::linhaDocumentos()
{
    campo(0, QStringLiteral("Cartão Nacional de Saúde (CNS)"), "CNS", 300);
    campo(310, QStringLiteral("Data de Nasc."), "NASC", 140);
    campo(460, QStringLiteral("Sexo"), "SEXO", 120);
    campo(590, QStringLiteral("Raça/Cor"), "RACACOR");
    pula();
}

void TFormularioLaudo::diarias()
{
    // These are named captions, not values: Prepara keeps their text, and the names let a form
    // reach them through some.
    rotulo(0, QStringLiteral("[  ] Diária de Acompanhante"), 180, "DIARIA1");
    rotulo(180, QStringLiteral("[  ] Diária de UTI Tipo I"), 180, "DIARIA2");
    rotulo(360, QStringLiteral("[  ] Diária de UTI Tipo II"), 180, "DIARIA3");
    rotulo(540, QStringLiteral("[  ] Diária de UTI Tipo III"), 0, "DIARIA4");
    pula();
    rotulo(0, QStringLiteral("Procedimento Especial          Código          QTDE"), 0, "ESPECIAIS");
    pula(45);
}

void TFormularioLaudo::poeClinica(const EntradasLaudoAIH& e)
{
    QString clinica;
    // The caller's clinic wins, even if empty. Next comes AIHESPECIALIDADE when it is a number
    // above zero; blank or non-numeric text converts to 0 and so falls through to the clinic for
    // TIPOATEND1.
    if (e.Clinica)
        clinica = *e.Clinica;
    else if (const int esp = laudoaih::cps("AIHESPECIALIDADE").toInt(); esp > 0)
        clinica = laudoaih::clinicaDaEspecialidade(esp);
    else
        clinica = laudoaih::clinicaDoTipo(laudoaih::cps("TIPOATEND1"));
    poe("CLINICA", clinica);
}

void TFormularioLaudo::poeAutorizador(bool comNome)
{
    const laudoaih::Autorizador a = laudoaih::autorizador();
    // Without comNome only the name is blank; the boxes and the CPF are still filled.
    poe("AUTORIZADOR", comNome ? a.nome : QString());
    poe("CAIXASAUTORIZADOR", a.caixas);
    poe("CPFAUTORIZADOR", a.cpf);
}

void TFormularioLaudo::rodapeAtendente()
{
    using report::px;
    // Needs the footer band, so the form must have passed a non-empty rodape to the constructor.
    // This row takes units 0 to 11 and the form's name 12 to 22, which fits the band's 24.
    report::Label* atendente = rodape_->addLabel(QRectF(0, 0, px(300), px(11)), QString());
    atendente->name = QStringLiteral("ATENDENTE");
    // These labels are added straight to the footer and not through valor, so they are listed by
    // hand for Prepara to clear.
    valores_.push_back(atendente);
    report::Label* data = rodape_->addLabel(QRectF(px(310), 0, px(140), px(11)), QString());
    data->name = QStringLiteral("DATAHORA");
    valores_.push_back(data);
    rodape_->add<report::SystemData>(QRectF(px(600), 0, px(120), px(11)), report::SystemKind::PageNumber,
                                     QStringLiteral("Página:"));
}

void TFormularioLaudo::poeAtendente()
{
    poe("ATENDENTE", QStringLiteral("Atendente: ") + UsuarioDoRodape(true));
    poe("DATAHORA", QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                        QStringLiteral("  Horário: ") + QTime::currentTime().toString(QStringLiteral("hh:mm")));
}

void TFormularioLaudo::identificacao(bool completo)
{
    secao(QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO DE SAÚDE"));
    campo(0, QStringLiteral("1 - NOME DO ESTABELECIMENTO SOLICITANTE"), "RAZAOSOCIAL", 560);
    campo(570, QStringLiteral("2 - CNES"), "CNES");
    pula();
    secao(QStringLiteral("IDENTIFICAÇÃO DO PACIENTE"));
    campo(0, QStringLiteral("3 NOME DO PACIENTE"), "A_NOME", 540);
    campo(550, QStringLiteral("4 N DO PRONTUARIO"), "CODIGOPAC");
    pula();
    // The short version stops after field 4 with the cursor already on a new line, so the caller
    // can go on laying out at once.
    if (!completo)
        return;
    campo(0, QStringLiteral("5 CARTÃO NACIONAL DE SAÚDE (CNS)"), "MATRICULA", 300);
    campo(310, QStringLiteral("6 DATA DE NASCIMENTO"), "NASC", 200);
    // Caption and value are made separately here because campo leaves its caption unnamed, and
    // this one carries the name RotuloSexo so that it can be reached.
    rotulo(520, QStringLiteral("7 SEXO"), 40, "RotuloSexo");
    valor(560, "SEXO", 40);
    campo(610, QStringLiteral("8 RAÇA/COR"), "RACACOR");
    pula();
    campo(0, QStringLiteral("9 NOME DA MÃE"), "MAE", 480);
    campo(490, QStringLiteral("10 TELEFONE DE CONTATO"), "CELULAR");
    pula();
    campo(0, QStringLiteral("11 NOME DO RESPONSÁVEL"), "SEGURADO", 480);
    campo(490, QStringLiteral("12 TELEFONE DO RESPONSÁVEL"), "TELEFONE");
    pula();
    campo(0, QStringLiteral("13  ENDEREÇO (RUA, NUMERO, BAIRRO)"), "ENDERECO");
    pula();
    campo(0, QStringLiteral("14 MUNICIPIO DE RESIDÊNCIA"), "CIDADE", 320);
    campo(330, QStringLiteral("15 COD. IBGE"), "IBGE", 140);
    campo(480, QStringLiteral("16 UF"), "UF", 80);
    campo(570, QStringLiteral("17 CEP"), "CEP");
    pula();
}

void TFormularioLaudo::autorizacaoEExecutante()
{
    secao(QStringLiteral("AUTORIZAÇÃO"));
    rotulo(0, QStringLiteral("NOME PROFISSIONAL AUTORIZADOR"), 300);
    rotulo(310, QStringLiteral("COD. ORGAO EMISSOR"), 150);
    rotulo(470, QStringLiteral("N AUTORIZAÇÃO APAC"));
    pula();
    rotulo(0, QStringLiteral("DOCUMENTO"), 70);
    rotulo(70, QStringLiteral("(         )CPF"), 110);
    rotulo(180, QStringLiteral("(         )CNS"), 90);
    rotulo(280, QStringLiteral("N DOCUMENTO(CPS/CNS)PROFISSIONAL AUTORIZADOR"));
    pula();
    rotulo(0, QStringLiteral("DATA AUTORIZAÇÃO"), 200);
    rotulo(210, QStringLiteral("ASSINAATURA E CARIMBO"), 200);
    rotulo(420, QStringLiteral("PERIODO VALIDADE APAC"));
    pula();
    secao(QStringLiteral("IDENTIFICAÇÃO DO ESTABELECIMENTO DE SAÚDE (EXECUTANTE)"));
    rotulo(0, QStringLiteral(" NOME FANTASIA DO ESTABELECIMENTO DE SAÚDE EXECUTANTE"), 560);
    // No pula follows the last row, so the cursor is still on this line; anything laid out after
    // the block has to move down first.
    rotulo(570, QStringLiteral("CNES "));
}
