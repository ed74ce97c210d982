/*
 * Lays out and fills a landscape identification sheet for one patient. The constructor builds the
 * bands once and leaves closures that run at print time: the report's beforePrint reopens Pac,
 * moves the main data module to the same patient and works out the age, while the closures of the
 * bands fill the labels that depend on the company, the parameters and the attendant. Values come
 * both from Pac, which the sheet owns, and from the shared datasets of Dados, so Dados must exist
 * before the sheet is built. The parameter :codigopac must be bound before printing, because the
 * query opens with whatever value it holds.
 */
#include "reception/reports/xFichaATDBRUQ.h"

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"
#include "reception/xFichasMarcacaoBlocos.h"

// The sex is compared exactly, so callers trim it first, while the marital code is trimmed here.
// "F" with " 2 " gives "Feminino - Casado(a)"; "M" with "7" gives just "Masculino".
QString SexoEstadoCivil(const QString& sexo, const QString& civil)
{
    QString texto = sexo == QLatin1String("F")   ? QStringLiteral("Feminino")
                    : sexo == QLatin1String("M") ? QStringLiteral("Masculino")
                                                 : QStringLiteral("Sexo não informado");
    // Entry n - 1 belongs to code n, so the order must not change, and a sixth status also needs
    // the upper bound of the test below raised.
    static const char* const kCivil[] = {" - Solteiro(a)", " - Casado(a)", " - Viuvo(a)", " - Separação Judicial",
                                         " - Outros"};
    bool ok = false;
    const int n = civil.trimmed().toInt(&ok);
    // A blank or non-numeric code fails `ok`, and the range test keeps the index inside the table;
    // either way the sex is printed alone.
    if (ok && n >= 1 && n <= 5)
        texto += QString::fromUtf8(kCivil[n - 1]);
    return texto;
}

namespace {
namespace WS_UNIDADE {

// The usable width of the landscape page: 297 mm less 9 left and 10 right.
constexpr qreal kLargura = 278;

// A bold caption 4 mm high; the text is decoded as UTF-8 because many captions carry accents.
report::Label* rotulo(report::Band& b, qreal x, qreal y, qreal w, const char* texto)
{
    auto* l = b.addLabel(QRectF(x, y, w, 4), QString::fromUtf8(texto));
    l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    return l;
}

// A caption and its value printed at their widths only when the company has the value.
void mostraQuandoPreenchido(report::Label* rotulo, report::Label* valor, qreal larguraRotulo, qreal larguraValor,
                            const QString& texto)
{
    // A value of blanks alone counts as missing. Widths, enabled state and caption are set on both
    // outcomes, so a later print with the value filled in undoes the hiding of an earlier one.
    const bool vazio = texto.trimmed().isEmpty();
    // The widths arrive in pixels and px converts them to the units of the geometry, the same
    // conversion the constructor uses when it places these labels.
    rotulo->geometry.setWidth(vazio ? 0 : report::px(larguraRotulo));
    valor->geometry.setWidth(vazio ? 0 : report::px(larguraValor));
    rotulo->enabled = valor->enabled = !vazio;
    valor->caption = vazio ? QString() : texto;
}

}  // namespace WS_UNIDADE
}  // namespace

TFichaATDBRUQ::TFichaATDBRUQ()
{
    namespace u = WS_UNIDADE;
    title = QStringLiteral("FichaATDBRUQ");
    page.setPaper(report::Paper::A4);
    page.orientation = report::Orientation::Landscape;
    page.margins = {9, 6, 10, 11};   // left, top, right, bottom
    // Pac takes ownership of the dataset; it is opened only while the report prints.
    Pac.reset(DataSetFatura(*Dados, nullptr, "Pac",
                            {QStringLiteral("SELECT CODIGOPAC, A_NOME, ENDERECO, BAIRRO, TELEFONE, CELULAR, NASC, PAI, MAE,"),
                             QStringLiteral("  CARTAO, OBSERVACAO, MATRICULA, SEXO, CIVIL"),
                             QStringLiteral("FROM PACIENTE"), QStringLiteral("WHERE CODIGOPAC = :codigopac")}));
    // No detail rows: the sheet prints once, for the company record the header reads.

    report::Band* cab = addBand(report::BandType::PageHeader, 36);
    cab->add<report::DataPicture>(QRectF(0, 0, 30, 22), Dados->Empresas, QStringLiteral("LOGO"))->stretch = true;
    auto* razao = cab->add<report::DataText>(QRectF(34, 0, 160, 5), Dados->Empresas, QStringLiteral("RAZAOSOCIAL"));
    razao->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    cab->add<report::DataText>(QRectF(34, 5, 160, 4), Dados->Empresas, QStringLiteral("ENDERECO"));
    cab->add<report::DataText>(QRectF(34, 9, 160, 4), Dados->Empresas, QStringLiteral("CIDADE"));
    // The value starts where its caption ends, at 34 mm plus 41 pixels. The widths 41/150, 73/177
    // and 73/342 are repeated in the heading's beforePrint, so change both places together.
    RotuloCNPJ = u::rotulo(*cab, 34, 13, report::px(41), "CNPJ:");
    CNPJ = cab->addLabel(QRectF(34 + report::px(41), 13, report::px(150), 4), QString());
    RotuloTelefoneEmpresa = u::rotulo(*cab, 34, 17, report::px(73), "Telefone:");
    TelefoneEmpresa = cab->addLabel(QRectF(34 + report::px(73), 17, report::px(177), 4), QString());
    RotuloEmail = u::rotulo(*cab, 34, 21, report::px(73), "E-mail..:");
    Email = cab->addLabel(QRectF(34 + report::px(73), 21, report::px(342), 4), QString());
    cab->add<report::Shape>(QRectF(0, 26, u::kLargura, 1), report::ShapeType::HorizontalLine);
    auto* titulo = cab->addLabel(QRectF(0, 28, u::kLargura, 6), QStringLiteral("FICHA DE IDENTIFICAÇÃO"));
    titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    // The company values are read when the heading prints, not when the sheet is built, so a
    // changed company record shows in the next print.
    cab->beforePrint = [this](report::Band&, bool&) {
        db::DataSet* e = Dados->Empresas;
        u::mostraQuandoPreenchido(RotuloEmail, Email, 73, 342, CampoFichaMarcacao(e, "EMAIL"));
        u::mostraQuandoPreenchido(RotuloTelefoneEmpresa, TelefoneEmpresa, 73, 177, CampoFichaMarcacao(e, "TELEFONE"));
        u::mostraQuandoPreenchido(RotuloCNPJ, CNPJ, 41, 150, CampoFichaMarcacao(e, "CNPJ"));
    };

    report::Band* d = addBand(report::BandType::Detail, 80);
    // Shorthand for a one-line field of Pac. It captures the constructor's locals by reference, so
    // it must not be used from a closure that runs after the constructor ends.
    const auto dado = [&](qreal x, qreal y, qreal w, const char* campo, const QString& mascara = {}) {
        return d->add<report::DataText>(QRectF(x, y, w, 4), Pac.get(), QString::fromLatin1(campo), mascara);
    };
    d->add<report::Shape>(QRectF(0, 0, u::kLargura, 38));
    u::rotulo(*d, 1, 0.5, 40, " Paciente ");
    u::rotulo(*d, 2, 6, 14, "Nome:");
    dado(16, 6, 150, "A_NOME");
    u::rotulo(*d, 200, 6, 18, "Registro:");
    dado(218, 6, 50, "CODIGOPAC");
    u::rotulo(*d, 2, 12, 16, "Telefone:");
    // This field and the mobile number below are kept in members because the band's beforePrint
    // switches them on and off.
    Telefone = dado(18, 12, 60, "TELEFONE");
    u::rotulo(*d, 80, 12, 14, "Celular:");
    Celular = dado(94, 12, 60, "CELULAR");
    u::rotulo(*d, 156, 12, 10, "Nasc:");
    dado(166, 12, 24, "NASC", QStringLiteral("dd/mm/yyyy"));
    u::rotulo(*d, 192, 12, 12, "Idade:");
    w_Idade = d->addLabel(QRectF(204, 12, 70, 4), QString());
    u::rotulo(*d, 2, 18, 18, "Endereço:");
    dado(20, 18, 150, "ENDERECO");
    dado(172, 18, 100, "BAIRRO");
    u::rotulo(*d, 2, 24, 24, "Observações:");
    d->add<report::DataText>(QRectF(26, 24, 248, 12), Pac.get(), QStringLiteral("OBSERVACAO"))->wordWrap = true;

    d->add<report::Shape>(QRectF(0, 40, u::kLargura, 26));
    u::rotulo(*d, 1, 40.5, 40, " Documento");
    u::rotulo(*d, 2, 46, 28, "Doc. Identidade:");
    // The identity document and the SUS card are read from Dados->Paciente, not from Pac, so they
    // belong to this patient only after FixaPaciente has run in the report's beforePrint.
    d->add<report::DataText>(QRectF(30, 46, 50, 4), Dados->Paciente, QStringLiteral("IDENTIDADE"));
    u::rotulo(*d, 82, 46, 26, "Cartão do SUS:");
    d->add<report::DataText>(QRectF(108, 46, 60, 4), Dados->Paciente, QStringLiteral("CARTAO"));
    dado(170, 46, 60, "MATRICULA");
    u::rotulo(*d, 2, 52, 24, "Nome do Pai:");
    dado(26, 52, 110, "PAI");
    u::rotulo(*d, 138, 52, 24, "Nome da Mãe:");
    dado(162, 52, 112, "MAE");
    u::rotulo(*d, 2, 58, 12, "Sexo:");
    w_SexoEstadoCivil = d->addLabel(QRectF(14, 58, 120, 4), QString());
    d->beforePrint = [this](report::Band&, bool&) {
        // Only the exact value "S" of the parameter hides the two numbers. Their captions
        // "Telefone:" and "Celular:" are printed either way.
        const bool semTelefones = [] {
            QString v;
            BuscaParametro(QStringLiteral("fatendEndTel"), v);
            return v == QLatin1String("S");
        }();
        Telefone->enabled = Celular->enabled = !semTelefones;
        w_SexoEstadoCivil->caption = SexoEstadoCivil(CampoFichaMarcacao(Pac.get(), "SEXO").trimmed(),
                                                     CampoFichaMarcacao(Pac.get(), "CIVIL"));
    };

    report::Band* rodape = addBand(report::BandType::PageFooter, 14);
    rodape->add<report::Shape>(QRectF(0, 0, u::kLargura, 1), report::ShapeType::HorizontalLine);
    rodape->add<report::SystemData>(QRectF(0, 2, 30, 4), report::SystemKind::Time, QStringLiteral("Horário: "));
    rodape->add<report::SystemData>(QRectF(32, 2, 30, 4), report::SystemKind::Date, QStringLiteral("Data: "));
    rodape->add<report::SystemData>(QRectF(250, 2, 28, 4), report::SystemKind::PageNumber, QStringLiteral("Página:"));
    // Left empty here; the caller writes the text before printing.
    w_Rodape1 = rodape->addLabel(QRectF(0, 7, 120, 4), QString());
    u::rotulo(*rodape, 170, 7, 18, "Atendente:");
    w_Rodape6 = rodape->addLabel(QRectF(188, 7, 60, 4), QString());
    rodape->addLabel(QRectF(236, 11, 42, 3), QStringLiteral("FichaATDBRUQ"))->font = report::font(QStringLiteral("Arial"), 6);
    rodape->beforePrint = [this](report::Band&, bool&) {
        // The attendant's short name is preferred, and a blank one gives way to the full name.
        const QString apelido = CampoFichaMarcacao(Dados->Vendedor, "APELIDO").trimmed();
        w_Rodape6->caption = apelido.isEmpty() ? CampoFichaMarcacao(Dados->Vendedor, "A_NOME") : apelido;
    };

    beforePrint = [this](report::Report&, bool&) {
        // Closing first makes the open run the query again with the present :codigopac instead of
        // keeping the rows of an earlier print.
        Pac->close();
        Pac->open();
        const QString codigo = CampoFichaMarcacao(Pac.get(), "CODIGOPAC").trimmed();
        // Keeps the fields bound to Dados->Paciente on the same patient as Pac; an empty code
        // skips the move.
        if (!codigo.isEmpty())
            Dados->FixaPaciente(codigo);
        QString idadecompleta;
        BuscaParametro(QStringLiteral("idadecompleta"), idadecompleta);
        // The order of the tests matters: the pointer, then whether the dataset is open, then
        // whether it has a row. With an appointment the age is counted on its date, otherwise on
        // today's.
        const bool temMarcacao = Dados->Marcacao && Dados->Marcacao->active() && !Dados->Marcacao->isEmpty();
        const QDate dia = temMarcacao ? Dados->Marcacao->field(QStringLiteral("DATA")).asDate() : QDate::currentDate();
        // The birth date stays a null date when Pac is closed or has no row, so no field is read
        // without a record.
        const QDate nasc = Pac->active() && !Pac->isEmpty() ? Pac->field(QStringLiteral("NASC")).asDate() : QDate();
        // The age is printed only when the parameter is "S"; otherwise the label is cleared, which
        // also removes the age of the previous patient.
        w_Idade->caption = idadecompleta == QLatin1String("S") ? IdadeExtenso(dia, nasc) : QString();
    };
    afterPrint = [this](report::Report&) { Pac->close(); };
}

// Defined here because the header only forward-declares db::DataSet, and the unique_ptr needs the
// full type to delete it.
TFichaATDBRUQ::~TFichaATDBRUQ() = default;
