// The rows of the patient search list: the name cell in three lines, the two phones, the
// photo, and the text colours (inactive patients in red; in military installations the
// patients of other plans than 1 in blue on odd rows).
#include <QPainter>
#include <QPalette>

#include "core/xRotinasGrade.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataGridModel.h"
#include "registry/xConsultaListaPac.h"

namespace {
namespace WS_UNIDADE {

// Draws the fallback picture that Foto gives for a patient without a photo. Its 44 by 48 pixels
// match the width of the "Foto" column and the row height set in montaGrade, so the three sizes
// change together.
QImage desenhaFotoPadrao()
{
    QImage img(44, 48, QImage::Format_RGB32);
    img.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x90, 0x90, 0x90));
    p.drawEllipse(QRect(14, 8, 16, 16));
    // The lower ellipse runs from 28 to 56, past the image's height of 48, so its bottom is cut
    // off and only the shoulders remain.
    p.drawEllipse(QRect(6, 28, 32, 28));
    return img;
}

}  // namespace WS_UNIDADE
}  // namespace

std::function<std::optional<QImage>(qint64 codigopac)>& LeFotoPaciente()
{
    // Created on the first call and returned by reference, so assigning to the result installs the
    // reader, in whatever order the program's statics are initialised.
    static std::function<std::optional<QImage>(qint64)> f;
    return f;
}

void TConsultaListaPac::montaGrade()
{
    Grade->addColumn(QStringLiteral("PRONTUARIO"), QStringLiteral("Foto"), 44);
    Grade->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Nome do Paciente"), 411);
    Grade->addColumn(QStringLiteral("TEL"), QStringLiteral("Telefone"), 120);
    Grade->addColumn(QStringLiteral("CODIGOPAC"), QStringLiteral("Codigo"), 60);
    Grade->addColumn(QStringLiteral("MATRICULA"), QStringLiteral("Matricula"), 120);
    Grade->addColumn(QStringLiteral("NOMECONVENIO"), QStringLiteral("Convênio"), 180);
    Grade->alturaLinhas(48);
    Grade->cartao = [this](int linha, const QString& campo, bool atual) { return Cartao(linha, campo, atual); };
    Grade->figura = [this](int linha, const QString& campo) { return Foto(linha, campo); };
    fotoPadrao_ = WS_UNIDADE::desenhaFotoPadrao();
    // The plain cells (code, membership, plan) follow the same colours as the cards.
    Grade->setCellStyle([this](int linha, int, ui::CellStyle& estilo) {
        // Rows arrive counted from 0 and the stripes count from 1, as in corTexto: row 0 is the
        // odd row 1.
        estilo.background = CorLinhaGrid(linha + 1);
        estilo.foreground = corTexto(linha, false);
    });
}

// Reads the fields of the row Query1 stands on; linha only decides odd or even. Cartao therefore
// calls it inside readDisplayRow. The order of the tests is the precedence: an inactive patient
// stays red even on a row that would be blue, and the highlight colour reaches only rows that are
// neither.
QColor TConsultaListaPac::corTexto(int linha, bool atual)
{
    if (Query1->field(QStringLiteral("ATIVO")).asString() == QLatin1String("N"))
        return Qt::red;
    const bool impar = (linha + 1) % 2 == 1;
    if (impar && militar() && Query1->field(QStringLiteral("CONVENIO")).asInteger() != 1)
        return Qt::blue;
    return atual ? palette().color(QPalette::HighlightedText) : QColor(Qt::black);
}

QList<LinhaCartao> TConsultaListaPac::Cartao(int linha, const QString& campo, bool atual)
{
    QList<LinhaCartao> linhas;
    if (campo == QLatin1String("PRONTUARIO")) {
        // A photo that cannot be read leaves the cell empty.
        linhas << LinhaCartao{};
        return linhas;
    }
    if (campo != QLatin1String("A_NOME") && campo != QLatin1String("TEL"))
        return linhas;
    // The lambda fills linhas by reference while Query1 shows the fields of the row being painted,
    // so every field has to be read inside it.
    Query1->readDisplayRow(linha, [&] {
        auto valor = [&](const char* nome) { return Query1->field(QLatin1String(nome)).asString(); };
        const QColor cor = corTexto(linha, atual);
        if (campo == QLatin1String("A_NOME")) {
            const db::Field& nasc = Query1->field(QStringLiteral("NASC"));
            const QString data = nasc.isNull() ? QString() : nasc.asDate().toString(QStringLiteral("dd/MM/yyyy"));
            // The lines stand at 0, 16 and 32: three steps of 16 fill the row height of 48, so a
            // fourth line would need taller rows.
            linhas << LinhaCartao{valor("A_NOME") + QLatin1Char(' '), 0, 10, true, cor};
            linhas << LinhaCartao{QStringLiteral("Nascimento:") + data + QStringLiteral(" Sexo: ") + valor("SEXO") +
                                      QStringLiteral(" CI:") + valor("IDENTIDADE"),
                                  16, 9, false, cor};
            linhas << LinhaCartao{QStringLiteral("Mãe: ") + valor("MAE"), 32, 9, false, cor};
        } else {
            linhas << LinhaCartao{FormataTelefone(valor("TELEFONE")) + QLatin1Char(' '), 0, 10, true, cor};
            linhas << LinhaCartao{FormataTelefone(valor("CELULAR")), 16, 9, false, cor};
        }
    });
    return linhas;
}

QImage TConsultaListaPac::Foto(int linha, const QString& campo)
{
    if (campo != QLatin1String("PRONTUARIO"))
        return {};
    qint64 codigo = 0;
    Query1->readDisplayRow(linha, [&] { codigo = Query1->field(QStringLiteral("CODIGOPAC")).asLargeInt(); });
    // Read once per listing: a list of 100 rows repaints often.
    const auto achada = fotos_.constFind(codigo);
    if (achada != fotos_.constEnd())
        return *achada;
    std::optional<QImage> foto;
    // An unassigned std::function throws when called, hence the test first.
    if (LeFotoPaciente())
        foto = LeFotoPaciente()(codigo);
    // An empty optional takes the default picture, while a null image is kept as it is. Both are
    // stored, so a patient without a readable photo is not asked for again until lista or
    // TituloClick clears fotos_.
    const QImage img = foto ? *foto : fotoPadrao_;
    fotos_.insert(codigo, img);
    return img;
}
