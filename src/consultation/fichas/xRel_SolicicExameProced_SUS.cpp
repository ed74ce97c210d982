/*
 * Prints a request form with one section per procedure type. Preenche fills the header boxes and
 * builds grupos from the attendance's rows; printing then runs on an index into that list, which
 * needData advances, the group band watches for changes, and its beforePrint uses to pick the
 * paragraph. The layout is built once in the constructor and the same object serves later prints,
 * so the state of one print has to be reset before or after the next.
 */
#include "consultation/fichas/xRel_SolicicExameProced_SUS.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Cuts by position, so the number must hold digits only, area code first: 71987654321 splits into
// 71, 98765 and 4321 and becomes "(71) 98765-4321". Characters past the eleventh are dropped.
QString formataTelefoneSUS(const QString& n)
{
    return QStringLiteral("(") + n.mid(0, 2) + QStringLiteral(") ") + n.mid(2, 5) + QStringLiteral("-") + n.mid(7, 4);
}

report::Label* rotuloSUS(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos, int estilo)
{
    // Position and width come in pixels and are converted here; the height follows the font size,
    // so 8 points give a label 14.4 px high.
    report::Label* l = b->addLabel(QRectF(report::px(x), report::px(y), report::px(w), report::px(pontos * 1.8)), texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

// A caption and, after it, the signature line with its date.
void assinaturaSUS(report::Band* b, qreal y, qreal w, const QString& legenda)
{
    rotuloSUS(b, 0, y, 200, legenda, 8, report::Bold);
    // The line starts where the 200 px caption ends and stops 200 px short of the right edge,
    // which leaves a 20 px gap before the date caption at w - 180.
    b->add<report::Shape>(QRectF(report::px(200), report::px(y + 4), report::px(w - 400), report::px(12)),
                          report::ShapeType::HorizontalLine);
    rotuloSUS(b, w - 180, y, 40, QStringLiteral("DATA"), 8, report::Bold);
    rotuloSUS(b, w - 140, y, 140, QStringLiteral("____/____/______"), 8, report::Regular);
}

}  // namespace WS_UNIDADE
}  // namespace

QString EnderecoSolicitacaoSUS(const DadosFicha& d)
{
    QString s = d.pac("ENDERECO").trimmed() + QStringLiteral(", ") + d.pac("NUMERO").trimmed() + QStringLiteral(", ") +
                d.pac("BAIRRO").trimmed();
    if (!d.pac("COMPLEMENTO").trimmed().isEmpty())
        s += QStringLiteral(", ") + d.pac("COMPLEMENTO").trimmed();
    return s + QStringLiteral(", ") + d.pac("CIDADE").trimmed() + QStringLiteral("/") + d.pac("UF") + QStringLiteral(" - ") +
           d.pac("CEP").trimmed();
}

QString TelefoneSolicitacaoSUS(const QString& telefone, const QString& celular)
{
    namespace x = WS_UNIDADE;
    QString r;
    if (!telefone.isEmpty())
        r = x::formataTelefoneSUS(telefone);
    // Overwriting the first result is what gives the mobile precedence. With both empty the result
    // stays empty instead of showing bare brackets and a dash.
    if (!celular.isEmpty())
        r = x::formataTelefoneSUS(celular);
    return r;
}

QList<TRel_SolicicExameProced_SUS::Grupo> GruposSolicitacaoSUS(const QList<std::pair<QString, QString>>& linhas)
{
    QList<TRel_SolicicExameProced_SUS::Grupo> r;
    for (const auto& [tipo, procedimento] : linhas) {
        // Only the last group is compared, so equal types must be adjacent: types A, A, B give two
        // groups, while A, B, A would give three.
        if (r.isEmpty() || r.last().tipo != tipo)
            r.append({tipo, {}});
        r.last().texto += procedimento + QStringLiteral(", ");
    }
    // Each group was created together with its first row, so its text ends in ", " and the cut
    // removes exactly that: "X, Y, " becomes "X, Y".
    for (auto& g : r)
        g.texto.chop(2);
    return r;
}

TRel_SolicicExameProced_SUS& Rel_SolicicExameProced_SUS()
{
    // Fields, groups and text persist between calls, since each caller gets this same object.
    static TRel_SolicicExameProced_SUS rel;
    return rel;
}

TRel_SolicicExameProced_SUS::TRel_SolicicExameProced_SUS()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE EXAME OU PROCEDIMENTO");
    page.setPaper(report::Paper::A4);
    // Dividing by px(1) turns the width back into pixels, so the positions below can be computed
    // in pixels and converted once by the helpers.
    const qreal w = page.contentWidth() / px(1);
    report::Band* cab = addBand(report::BandType::PageHeader, px(170));
    cab->name = QStringLiteral("Cabecalho");
    report::Label* sus = x::rotuloSUS(cab, 0, 0, 70, QStringLiteral(" SUS "), 18, report::Bold);
    sus->frame.setAll(true);
    sus->alignment = Qt::AlignHCenter;
    x::rotuloSUS(cab, 90, 6, w - 90, title, 13, report::Bold);
    // The boxes of a row add up to the full width, here (w - 320) + 140 + 180. The last argument
    // is the key under which Preenche later puts the value, so the two must match.
    campos.caixa(cab, 0, 44, w - 320, QStringLiteral("Nome do Paciente"), QStringLiteral("A_NOME"));
    campos.caixa(cab, w - 320, 44, 140, QStringLiteral("Data de Nascimento"), QStringLiteral("NASC"));
    campos.caixa(cab, w - 180, 44, 180, QStringLiteral("Documento de Identidade"), QStringLiteral("IDENTIDADE"));
    campos.caixa(cab, 0, 82, w - 200, QStringLiteral("Nome da mãe"), QStringLiteral("MAE"));
    campos.caixa(cab, w - 200, 82, 200, QStringLiteral("Reg. Nascimento"), QStringLiteral("CERTIDAONASC"));
    campos.caixa(cab, 0, 120, w - 200, QStringLiteral("Endereço do Paciente"), QStringLiteral("ENDERECO"));
    campos.caixa(cab, w - 200, 120, 200, QStringLiteral("Telefone do Paciente"), QStringLiteral("TELEFONE"));
    report::Band* motivo = cab->addChild(px(42));
    motivo->name = QStringLiteral("Motivo");
    campos.caixa(motivo, 0, 2, w - 260, QStringLiteral("Motivo da Solicitação"), QStringLiteral("MOTIVO"));
    campos.caixa(motivo, w - 260, 2, 260, QStringLiteral("Cartão do SUS nº"), QStringLiteral("MATRICULA"));

    // One page a type: the group header carries the type's paragraph; the empty detail
    // takes the report's own advance to the next type.
    auto atual = std::make_shared<int>(-1);
    // Grouping on the index rather than on the type's text opens a section for each entry of
    // grupos. The lambdas share the index through the shared_ptr, which keeps it alive after the
    // constructor returns; -1 means no entry yet.
    report::GroupBand* grupo = addGroup(px(165), [atual] { return QVariant(*atual); });
    grupo->name = QStringLiteral("GrupoTipo");
    x::rotuloSUS(grupo, 0, 4, w - 160, QStringLiteral("Exames ou Procedimentos Sociais"), 8, report::Bold);
    report::Label* colunaCodigo = x::rotuloSUS(grupo, w - 150, 4, 150, QStringLiteral("Codigo"), 8, report::Bold);
    (void)colunaCodigo;
    Procedimentos = grupo->addLabel(QRectF(0, px(22), px(w - 160), px(140)), QString());
    Procedimentos->name = QStringLiteral("w_Procedimento");
    Procedimentos->wordWrap = true;
    Procedimentos->autoStretch = true;
    Procedimentos->font = report::font(QStringLiteral("Arial"), 9);
    grupo->beforePrint = [this, atual](report::Band&, bool& print) {
        // Keeps grupos.at from being called with an index outside the list, as when there are no
        // groups.
        if (*atual < 0 || *atual >= int(grupos.size())) {
            print = false;
            return;
        }
        // The first type stays on the page already begun; each later one starts its own.
        if (*atual > 0)
            newPage();
        Procedimentos->caption = grupos.at(*atual).texto;
    };
    report::Band* rodape = grupo->addFooter(px(120));
    rodape->name = QStringLiteral("RodapeTipo");
    x::assinaturaSUS(rodape, 10, w, QStringLiteral("Profissional Solicitante"));
    x::assinaturaSUS(rodape, 48, w, QStringLiteral("Autorização"));
    x::assinaturaSUS(rodape, 86, w, QStringLiteral("Assinatura do Paciente"));
    addBand(report::BandType::Detail, px(9));
    // Restarting at -1 on the first detail lets the same object print again. With two groups the
    // calls move the index to 0 and then 1, and the third returns false.
    needData = [this, atual](report::Report&) {
        if (detailNumber() == 0)
            *atual = -1;
        if (*atual + 1 >= int(grupos.size()))
            return false;
        ++*atual;
        return true;
    };
    // Without groups needData returns false at once; this still lets the form print with its
    // header boxes.
    printIfEmpty = true;
}

void TRel_SolicicExameProced_SUS::VisualizaComTexto(int codigo, const QString& texto)
{
    codigocps = codigo;
    w_Procedimento = texto;
    // The destructor clears the member through the reference once Visualiza has returned, or if it
    // throws, so the text cannot leak into the next print of this shared object.
    struct Limpa {
        QString& t;
        ~Limpa() { t.clear(); }
    } limpa{w_Procedimento};
    Visualiza();
}

void TRel_SolicicExameProced_SUS::Preenche(const DadosFicha& d)
{
    // Clears the boxes first, so nothing from the previously printed patient remains.
    campos.limpa();
    for (const char* c : {"A_NOME", "NASC", "IDENTIDADE", "MAE", "CERTIDAONASC", "MATRICULA"})
        campos.poe(QString::fromLatin1(c), d.pac(c).trimmed());
    campos.poe(QStringLiteral("ENDERECO"), EnderecoSolicitacaoSUS(d));
    campos.poe(QStringLiteral("TELEFONE"), TelefoneSolicitacaoSUS(d.pac("TELEFONE").trimmed(), d.pac("CELULAR").trimmed()));
    campos.poe(QStringLiteral("MOTIVO"), QStringLiteral("Avaliação"));
    QList<std::pair<QString, QString>> linhas;
    // Sorting by A_TIPO first is required by GruposSolicitacaoSUS, which joins only adjacent rows;
    // SEQUENCIA then fixes the order inside a type. The inner join leaves out rows without a
    // matching service.
    for (const QVariantMap& l : LinhasFicha(QStringLiteral("SELECT S.GRUPOSUS||S.A_CODAMB AS CODIGO, S.A_TIPO, CPS6.PROCEDIMENTO "
                                                           "FROM CPS6 INNER JOIN SERVICOS S ON (S.CODIGOSERV = CPS6.CODIGOSERV) "
                                                           "WHERE CODIGOCPS6 = :CODIGOCPS ORDER BY S.A_TIPO, CPS6.SEQUENCIA ASC"),
                                            {{QStringLiteral("CODIGOCPS"), codigocps}}))
        linhas.append({ValorFicha(l.value(QStringLiteral("A_TIPO"))), ValorFicha(l.value(QStringLiteral("PROCEDIMENTO")))});
    grupos = GruposSolicitacaoSUS(linhas);
    // The caller's text replaces each list but not the grouping, so the number of sections still
    // follows the types found.
    if (!w_Procedimento.isEmpty())
        for (auto& g : grupos)
            g.texto = w_Procedimento;
}
