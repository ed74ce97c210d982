/*
 * Provides the common parts from which the appointment sheets are assembled. The two Cria
 * functions each add a band to the caller's report, install a beforePrint handler on it and return
 * pointers to its labels. Company and user texts are thus read when the band prints, not when the
 * sheet is built, and a change of the current company in between shows up in the heading.
 * PainelPacienteFicha draws the patient frame and then serves as a small helper for adding rows to
 * the same band.
 */
#include "reception/xFichasMarcacaoBlocos.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Report.h"
#include "platform/report/Shape.h"
#include "platform/report/SystemData.h"

QString CampoFichaMarcacao(db::DataSet* d, const char* nome)
{
    if (!d || !d->active() || d->isEmpty())
        return {};
    // A column the dataset does not have yields a null pointer here and so an empty text instead
    // of an error.
    const db::Field* f = d->findField(QString::fromLatin1(nome));
    return f ? f->asString() : QString();
}

CabecalhoFichaMarcacao CriaCabecalhoFichaMarcacao(report::Report& r, const QString& titulo)
{
    CabecalhoFichaMarcacao c;
    // The band is also returned, so a sheet can add labels of its own to the heading.
    report::Band* cab = c.banda = r.addBand(report::BandType::PageHeader, 42);
    cab->add<report::DataPicture>(QRectF(0, 0, 30, 22), Dados->Empresas, QStringLiteral("LOGO"))->stretch = true;
    c.RazaoSocial = cab->addLabel(QRectF(34, 0, 120, 5), QString());
    c.RazaoSocial->font = report::font(QStringLiteral("Arial"), 11, report::Bold);
    c.CNPJ = cab->addLabel(QRectF(34, 5, 120, 4), QString());
    c.Endereco = cab->addLabel(QRectF(34, 9, 120, 4), QString());
    cab->addLabel(QRectF(34, 13, 15, 4), QStringLiteral("Cidade..:"));
    c.w_Cidade = cab->addLabel(QRectF(49, 13, 105, 4), QString());
    c.Telefone = cab->addLabel(QRectF(34, 17, 120, 4), QString());
    c.Email = cab->addLabel(QRectF(34, 21, 120, 4), QString());
    cab->add<report::Shape>(QRectF(0, 27, kLarguraFichaMarcacao, 1), report::ShapeType::HorizontalLine);
    c.Titulo = cab->addLabel(QRectF(0, 30, kLarguraFichaMarcacao, 6), titulo);
    c.Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    c.Titulo->alignment = Qt::AlignHCenter;
    cab->add<report::SystemData>(QRectF(150, 36, 22, 4), report::SystemKind::Date, QStringLiteral("Data: "));
    cab->add<report::SystemData>(QRectF(172, 36, 20, 4), report::SystemKind::Time, QStringLiteral("Hora: "));
    // The struct is captured by value because the local c is gone by the time the band prints. The
    // copy is taken at this point, so every label used in the handler must be assigned above it.
    cab->beforePrint = [c](report::Band&, bool&) {
        db::DataSet* e = Dados->Empresas;
        c.RazaoSocial->caption = CampoFichaMarcacao(e, "RAZAOSOCIAL");
        c.CNPJ->caption = QStringLiteral("CNPJ: ") + CampoFichaMarcacao(e, "CNPJ");
        c.Endereco->caption = CampoFichaMarcacao(e, "ENDERECO");
        // Trimming keeps the slash next to the city: "Recife   " and "PE" give "Recife/PE".
        c.w_Cidade->caption = CampoFichaMarcacao(e, "CIDADE").trimmed() + QStringLiteral("/") + CampoFichaMarcacao(e, "UF");
        c.Telefone->caption = QStringLiteral("Telefone: ") + CampoFichaMarcacao(e, "TELEFONE");
        c.Email->caption = QStringLiteral("E-mail: ") + CampoFichaMarcacao(e, "EMAIL");
    };
    return c;
}

RodapeFichaMarcacao CriaRodapeFichaMarcacao(report::Report& r, const QString& formulario, bool atendente)
{
    RodapeFichaMarcacao f;
    report::Band* rodape = r.addBand(report::BandType::PageFooter, 14);
    rodape->add<report::Shape>(QRectF(0, 0, kLarguraFichaMarcacao, 1), report::ShapeType::HorizontalLine);
    rodape->add<report::SystemData>(QRectF(0, 2, 30, 4), report::SystemKind::Time, QStringLiteral("Horário: "));
    rodape->add<report::SystemData>(QRectF(32, 2, 30, 4), report::SystemKind::Date, QStringLiteral("Data: "));
    rodape->add<report::SystemData>(QRectF(170, 2, 22, 4), report::SystemKind::PageNumber, QStringLiteral("Página:"));
    // These two start empty and the handler below does not touch them, so a text set by the
    // sheet's user stays.
    f.w_Rodape1 = rodape->addLabel(QRectF(0, 7, 60, 4), QString());
    f.w_Rodape2 = rodape->addLabel(QRectF(62, 7, 58, 4), QString());
    if (atendente)
        rodape->addLabel(QRectF(122, 7, 18, 4), QStringLiteral("Atendente:"));
    f.Usuario = rodape->addLabel(QRectF(140, 7, 24, 4), QString());
    rodape->addLabel(QRectF(150, 11, 42, 3), formulario)->font = report::font(QStringLiteral("Arial"), 6);
    rodape->beforePrint = [f, atendente](report::Band&, bool&) {
        // A nickname made only of spaces trims to empty and falls back to the full name, the same
        // path taken when atendente is false.
        const QString apelido = atendente ? CampoFichaMarcacao(Dados->Vendedor, "APELIDO").trimmed() : QString();
        f.Usuario->caption = apelido.isEmpty() ? CampoFichaMarcacao(Dados->Vendedor, "A_NOME") : apelido;
    };
    return f;
}

// Uses the rows at 5 and 10, each 4 high, so a sheet's own rows start at 15. The frame does not
// grow: altura must already cover the rows added later. Only a reference to the band is kept, so
// the panel must not outlive it.
PainelPacienteFicha::PainelPacienteFicha(report::Band& banda, double altura) : banda_(banda)
{
    banda.add<report::Shape>(QRectF(0, 0, kLarguraFichaMarcacao, altura));
    banda.addLabel(QRectF(1, 0.5, 40, 4), QStringLiteral(" Paciente "))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);
    rotulo(2, 5, 12, "Nome:");
    dado(14, 5, 110, "A_NOME");
    rotulo(126, 5, 18, "Registro:");
    dado(144, 5, 46, "CODIGOPAC");
    rotulo(2, 10, 22, "Responsável:");
    dado(24, 10, 100, "SEGURADO");
    rotulo(126, 10, 18, "Telefone:");
    dado(144, 10, 46, "TELEFONE");
}

// Captions carry accents and are decoded as UTF-8, unlike the plain column names in dado.
void PainelPacienteFicha::rotulo(double x, double y, double w, const char* texto) const
{
    banda_.addLabel(QRectF(x, y, w, 4), QString::fromUtf8(texto))->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
}

// Binds the element to the patient dataset as it is when the sheet is built, so Dados has to exist
// before a sheet is constructed.
void PainelPacienteFicha::dado(double x, double y, double w, const char* campo, const QString& mascara) const
{
    banda_.add<report::DataText>(QRectF(x, y, w, 4), Dados->Paciente, QString::fromLatin1(campo), mascara);
}

// Returns an empty label for values that are not a plain patient column; the sheet keeps the
// pointer and sets the caption itself.
report::Label* PainelPacienteFicha::valor(double x, double y, double w) const
{
    return banda_.addLabel(QRectF(x, y, w, 4), QString());
}
