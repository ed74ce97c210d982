// The board's three label buttons: "Etiqueta" (the plain-text two-across label, or one of
// the two label forms), "TLP 2844" (EPL2) and "Bematech" (ZPL), for the current row.
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "inpatient/beds/xEtiquetasInternado.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The quantity asked of the user: nothing on Cancel; a text that is not a whole number is
// refused in the system's words before anything reaches the printer.
std::optional<int> quantidade(const QString& titulo, const QString& rotulo, const QString& padrao)
{
    // An empty optional here means Cancel. A blank text that was accepted is not Cancel: it goes
    // on to the conversion below and is refused there.
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(titulo, rotulo, padrao);
    if (!resposta)
        return std::nullopt;
    bool ok = false;
    // Outer spaces are dropped first, so " 10 " gives 10. "2,5", "dez", a blank text or a number
    // too large for int leave ok false.
    const int n = resposta->trimmed().toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'%1' não é um número inteiro válido").arg(*resposta));
        return std::nullopt;
    }
    // Only the format has been checked: 0 and -3 come back as they are, so any limit on the range
    // belongs to the caller.
    return n;
}

// The order of the tests matters: the field is read only once the dataset is known to be open and
// to have a row. A row with a null CODIGOCPS counts as no row, so no label starts without an
// attendance number.
bool temLinha(db::DataSet& d)
{
    return d.active() && !d.isEmpty() && !d.field(QStringLiteral("CODIGOCPS")).isNull();
}

// Expects the column names of LeitoPac. Leitos calls the patient NOMEPAC, which is why
// BematechClick fills the structure by hand for that dataset. The mother's name and CPF are not
// set here.
DadosEtiquetaInternado daLinha(db::DataSet& d)
{
    DadosEtiquetaInternado e;
    e.nome = d.field(QStringLiteral("NOMEPACIENTE")).asString();
    e.leito = d.field(QStringLiteral("A_NOME")).asString();
    e.convenio = d.field(QStringLiteral("CONVENIO")).asString();
    e.internacao = d.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
    e.codigocps = d.field(QStringLiteral("CODIGOCPS")).asString();
    e.nascimento = d.field(QStringLiteral("NASC")).asDateTime().date();
    e.medico = d.field(QStringLiteral("MEDICO")).asString();
    e.tipo = d.field(QStringLiteral("A_TIPO")).asString();
    return e;
}

}  // namespace WS_UNIDADE
}  // namespace

// Picks one of three outputs: the "etiquetamodelo5" parameter wins, then the "modelo" key of the
// configuration file decides between the second form and the plain text. Every way through closes
// the board at the end, except a missing row and a printer error.
void TOcupLeito::EtiquetaClick()
{
    namespace x = WS_UNIDADE;
    db::DataSet& d = *LeitoPac;
    if (!x::temLinha(d))
        return;
    const DadosEtiquetaInternado e = x::daLinha(d);
    QString modelo5;
    BuscaParametro(QStringLiteral("etiquetamodelo5"), modelo5);
    // Only "S", with or without spaces around it, selects this form; an empty or different value
    // falls to the ini setting.
    if (modelo5.trimmed() == QLatin1String("S")) {
        // The hook may be unset; then nothing is shown and the board still closes.
        if (Ganchos_OcupLeito().EtiquetaIdentificacao)
            Ganchos_OcupLeito().EtiquetaIdentificacao(e, IdadeExtenso(QDate::currentDate(), e.nascimento));
    } else if (util::readString(IniConfig, "etiqueta", "modelo", QString()).trimmed() != QLatin1String("1")) {
        // Reached for any "modelo" other than "1", a missing key included, because the default
        // read is empty. The plain text label therefore needs an explicit "1".
        if (Ganchos_OcupLeito().EtiquetaUTI)
            Ganchos_OcupLeito().EtiquetaUTI(e);
        // Set on this branch alone, whether or not the hook was there to be called.
        recarregar_ = true;
    } else {
        const std::optional<int> n =
            x::quantidade(QStringLiteral("ETIQUETA PARA PACIENTE INTERNADO"), QStringLiteral("Informe a quantidade..."),
                          QStringLiteral("10"));
        // Cancel, a refused text and a quantity of zero or less all skip the printing but still go
        // on to close the board.
        if (n && *n > 0) {
            // This label goes to the user's own port, LPT2 when the key is absent, while the other
            // two buttons name LPT1 themselves.
            const QString porta = util::readString(IniUser, "impressao", "portprint2", QStringLiteral("LPT2"));
            try {
                devices::PortaEtiqueta::imprime(
                    devices::PortaEtiqueta::destino(porta, IniConfig),
                    EtiquetasInternado::Texto(e, *n, IdadeImpressao(QDate::currentDate(), e.nascimento)));
            } catch (const devices::DeviceError&) {
                ui::Dialogs::warning(QStringLiteral("Erro ao imprimir etiqueta"));
                // Leaving here keeps the board open on the same row, so the user can try again.
                return;
            }
        }
    }
    BotaoFecharClick();
}

// Works on the current row of LeitoPac whichever tab is in front, and leaves the board open
// afterwards.
void TOcupLeito::TLP2844Click()
{
    namespace x = WS_UNIDADE;
    db::DataSet& d = *LeitoPac;
    if (!x::temLinha(d))
        return;
    const std::optional<int> n = x::quantidade(QStringLiteral("Quant. de Etiqueta p/ Paciente "),
                                               QStringLiteral("Informe a quantidade..."), QStringLiteral("2"));
    if (!n)
        return;
    // The row is read only now, after the quantity dialog has been answered.
    devices::PortaEtiqueta::imprime(devices::PortaEtiqueta::destino(QStringLiteral("LPT1"), IniConfig),
                                    EtiquetasInternado::EPL2(x::daLinha(d), *n));
}

// The tab in front decides which dataset supplies the row; on a tab other than these two the
// button does nothing. The patient's record then completes the label before the quantity is asked.
void TOcupLeito::BematechClick()
{
    namespace x = WS_UNIDADE;
    DadosEtiquetaInternado e;
    QString codigopac;
    if (PageControl1->currentWidget() == TabInternados) {
        if (!x::temLinha(*LeitoPac))
            return;
        e = x::daLinha(*LeitoPac);
        // The patient code has no place in the label data, so it travels separately to the lookup
        // below.
        codigopac = LeitoPac->field(QStringLiteral("CODIGOPAC")).asString();
    } else if (PageControl1->currentWidget() == TabUnidades && Leitos) {
        db::DataSet& l = *Leitos;
        if (!x::temLinha(l))
            return;
        // Only name, attendance number and admission date are filled from this dataset; bed,
        // insurer, doctor and type keep their default values.
        e.nome = l.field(QStringLiteral("NOMEPAC")).asString();
        e.codigocps = l.field(QStringLiteral("CODIGOCPS")).asString();
        e.internacao = l.field(QStringLiteral("A_DATAFAT")).asDateTime().date();
        codigopac = l.field(QStringLiteral("CODIGOPAC")).asString();
    } else {
        return;
    }
    // Has to come before Paciente is read, since the fields below are taken from that dataset's
    // current row.
    Dados->FixaPaciente(codigopac);
    db::DataSet& p = *Dados->Paciente;
    if (p.active() && !p.isEmpty()) {
        // Replaces the birth date that daLinha may have set. With no patient row the label is
        // still printed, without mother and CPF.
        e.nascimento = p.field(QStringLiteral("NASC")).asDateTime().date();
        e.mae = p.field(QStringLiteral("MAE")).asString();
        e.cpf = p.field(QStringLiteral("A_CPF")).asString();
    }
    const std::optional<int> n = x::quantidade(QStringLiteral("Etiqueta"), QStringLiteral("Quantidade"), QStringLiteral("1"));
    if (!n || *n <= 0)
        return;
    devices::PortaEtiqueta::imprime(devices::PortaEtiqueta::destino(QStringLiteral("LPT1"), IniConfig),
                                    EtiquetasInternado::ZPL(e, *n));
}
