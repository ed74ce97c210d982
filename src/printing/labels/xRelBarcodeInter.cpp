/*
 * Builds two identification labels for an attendance, a full one and a compact one, and fills them
 * from the shared datasets. Each constructor lays out the fixed captions once and keeps pointers
 * to the value labels; Prepara then writes the current row into them and renders, so one form can
 * serve several attendances. Birth date, telephone and sex come from a query of their own by the
 * attendance's CODIGOPAC, while the other values are read from the rows on which the shared
 * datasets stand.
 */
#include "printing/labels/xRelBarcodeInter.h"

#include "core/xRotinasTexto.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Barcode.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "platform/util/IniFile.h"
#include "printing/labels/xFormaEtiqueta.h"

namespace etiqueta {

// The key is parsed before the query, so a blank or non-numeric CODIGOPAC returns the empty
// structure without touching the database. An unknown patient gives the same result, and callers
// tell a missing birth date by nasc being invalid.
NascimentoTelefoneSexo nascimentoDoPaciente(TDados& dados, const QString& codigopac)
{
    NascimentoTelefoneSexo r;
    bool ok = false;
    const qint64 pac = codigopac.trimmed().toLongLong(&ok);
    if (!ok)
        return r;
    db::Statement q(*dados.conexoes().Fatura);
    q.setSql(QStringLiteral("SELECT TELEFONE, NASC, SEXO FROM PACIENTE WHERE CODIGOPAC = :PAC"));
    q.param(QStringLiteral("PAC")).setValue(pac);
    q.execute();
    // The indexes follow the column order of the SELECT, so a change there must be repeated here.
    if (q.next()) {
        r.telefone = q.value(0).toString();
        r.nasc = q.value(1).toDate();
        r.sexo = q.value(2).toString();
    }
    return r;
}

}  // namespace etiqueta

namespace {
const QString kCourierBarcode = QStringLiteral("Courier New");
}

namespace {
namespace WS_UNIDADE {

// The birth date ("dd/mm/yyyy") and the age in years today; both blank without a birth date.
void poeNascimentoEIdade(const etiqueta::NascimentoTelefoneSexo& p, report::Label& nascimento, report::Label& idade)
{
    // Validity is tested for the age too, because anos gives 0 without a birth date and the label
    // would then show a newborn's age.
    nascimento.caption = p.nasc.isValid() ? p.nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    idade.caption = p.nasc.isValid() ? QString::number(etiqueta::anos(p.nasc)) : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

TRelBarcodeInter::TRelBarcodeInter()
{
    title = QStringLiteral("Etiqueta de Identificação do Exame/Paciente");
    page.setCustomSize(100.8, 46.8);
    etiqueta::margens(page, 0, 0, 0, 0);
    report::Band& b = *addBand(report::BandType::Title, 46);
    const auto r = [&](qreal x, qreal y, qreal w, const char* texto, const char* nome = nullptr, qreal pts = 8) {
        return etiqueta::rotulo(b, QRectF(x, y, w, 3.6), QString::fromUtf8(texto), kCourierBarcode, pts, true, nome);
    };
    Logo = b.add<report::Picture>(QRectF(1, 1, 20, 9));
    Logo->name = QStringLiteral("Logo");
    Logo->stretch = true;
    Titulo = r(24, 2, 75, "INTERNAÇÃO", "Titulo", 10);
    Chave = r(2, 11, 45, "", "Chave");
    CodigoBarras = b.add<report::Barcode>(QRectF(2, 14.5, 45, report::px(35)), report::Symbology::Ean13);
    CodigoBarras->name = QStringLiteral("CodigoBarras");
    Nome = r(2, 25, 97, "", "Nome", 9);
    // From here the rows advance by the line height: 29, 32.6, 36.2 and 39.8, the last ending at
    // 43.4 mm, within the 46 mm band.
    r(2, 29, 20, "Mãe.....:");
    Mae = r(22, 29, 77, "", "Mae");
    r(2, 32.6, 20, "Data....:");
    Data = r(22, 32.6, 24, "", "Data");
    r(48, 32.6, 11, "Hora:");
    Hora = r(59, 32.6, 14, "", "Hora");
    r(2, 36.2, 20, "C.R.M. .:");
    CRM = r(22, 36.2, 77, "", "CRM");
    r(2, 39.8, 12, "Nasc:");
    Nascimento = r(14, 39.8, 24, "", "Nascimento");
    r(40, 39.8, 13, "Idade:");
    Idade = r(53, 39.8, 10, "", "Idade");
    r(64, 39.8, 10, "Tel:");
    Telefone = r(74, 39.8, 26, "", "Telefone");
    r(50, 11, 12, "Sexo:");
    Sexo = r(62, 11, 10, "", "Sexo");
}

// Needs CPS1 on the attendance to print and the shared patient already on its patient, since the
// mother's name is read from that row and nothing here moves it. Every value label is rewritten on
// each call, so nothing remains from the previous attendance.
const report::Document& TRelBarcodeInter::Prepara(TDados& dados)
{
    using namespace etiqueta;
    db::DataSet* c = dados.CPS1;
    const NascimentoTelefoneSexo p = nascimentoDoPaciente(dados, texto(c, "CODIGOPAC"));
    WS_UNIDADE::poeNascimentoEIdade(p, *Nascimento, *Idade);
    // The telephone follows the birth date: without a valid one it stays blank, even if the
    // patient's row has a number.
    Telefone->caption = p.nasc.isValid() ? p.telefone : QString();
    Sexo->caption = p.sexo;
    // The bars take the key padded to ten digits, 12345 becoming 0000012345, while the readable
    // caption below keeps it as stored.
    const QString chave = FormataNumeroZeros(10, texto(c, "CODIGOCPS").toLongLong());
    CodigoBarras->text = chave;
    Chave->caption = texto(c, "CODIGOCPS");
    Nome->caption = texto(c, "A_NOME");
    Mae->caption = texto(dados.Paciente, "MAE");
    Data->caption = data(c, "A_DATAFAT");
    Hora->caption = hora(c, "A_HORA");
    // A blank MEDRESP becomes 0 through toInt; when no professional is found the whole line is
    // left empty rather than printing bare separators.
    const Profissional m = profissional(dados, texto(c, "MEDRESP").toInt());
    CRM->caption = m.achado ? m.cremeb + QStringLiteral("/") + m.uf + QStringLiteral("-") + m.nome : QString();
    // A localorigem in the user's ini replaces the title; otherwise the attendance type's
    // description is used.
    const QString origem = util::readString(IniUser, "etiquetaint", "localorigem", QString());
    Titulo->caption = !origem.isEmpty() ? origem : descricaoTipo(dados, texto(c, "CODIGOPLA"));
    // Cleared first so that a company without a logo doesn't print the one loaded by an earlier
    // call. The tests below run from pointer to open dataset to row, each one guarding the next.
    Logo->clear();
    if (dados.Empresas && dados.Empresas->active() && !dados.Empresas->isEmpty() &&
        !dados.Empresas->field(QStringLiteral("LOGO")).isNull())
        Logo->loadFromData(dados.Empresas->field(QStringLiteral("LOGO")).asBytes());
    return render();
}

TRelBarcodeInter3::TRelBarcodeInter3()
{
    title = QStringLiteral("Etiqueta de Identificação do Exame/Paciente");
    page.setCustomSize(95.25, 27.8);
    etiqueta::margens(page, 0, 0, 0, 0);
    report::Band& b = *addBand(report::BandType::Title, 27);
    const auto r = [&](qreal x, qreal y, qreal w, const char* texto, const char* nome = nullptr, qreal pts = 8) {
        return etiqueta::rotulo(b, QRectF(x, y, w, 3.4), QString::fromUtf8(texto), kCourierBarcode, pts, true, nome);
    };
    Titulo = r(2, 0.5, 90, "", "Titulo", 12);
    CodigoBarras = b.add<report::Barcode>(QRectF(2, 5.5, 40, report::px(35)), report::Symbology::Code128A);
    CodigoBarras->name = QStringLiteral("CodigoBarras");
    Chave = r(2, 15, 40, "", "Chave");
    r(44, 5.5, 12, "Sexo:");
    Sexo = r(56, 5.5, 10, "", "Sexo");
    r(44, 9, 12, "Nasc:");
    Nascimento = r(56, 9, 22, "", "Nascimento");
    r(78, 9, 6, "Id:");
    Idade = r(84, 9, 10, "", "Idade");
    Nome = r(2, 18.5, 92, "", "Nome", 9);
    r(2, 22, 25, "Prontuário:");
    Prontuario = r(27, 22, 25, "", "Prontuario");
    r(2, 24.5, 25, "Data......:");
    Data = r(27, 24.5, 22, "", "Data");
    r(52, 24.5, 11, "Hora:");
    Hora = r(63, 24.5, 14, "", "Hora");
}

// Unlike the larger label, the key goes to the bars unpadded, the title comes from the attendance
// type alone and the shared patient isn't read.
const report::Document& TRelBarcodeInter3::Prepara(TDados& dados)
{
    using namespace etiqueta;
    db::DataSet* c = dados.CPS1;
    const NascimentoTelefoneSexo p = nascimentoDoPaciente(dados, texto(c, "CODIGOPAC"));
    WS_UNIDADE::poeNascimentoEIdade(p, *Nascimento, *Idade);
    Sexo->caption = p.sexo;
    CodigoBarras->text = texto(c, "CODIGOCPS");
    Chave->caption = texto(c, "CODIGOCPS");
    Nome->caption = texto(c, "A_NOME");
    Prontuario->caption = texto(c, "CODIGOPAC");
    Data->caption = data(c, "A_DATAFAT");
    Hora->caption = hora(c, "A_HORA");
    Titulo->caption = descricaoTipo(dados, texto(c, "CODIGOPLA"));
    return render();
}
