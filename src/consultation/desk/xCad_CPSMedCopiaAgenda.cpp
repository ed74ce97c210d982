// The appointment list's menu: "Copiar agenda para dia..." books every patient of the
// shown day again on another day, and the column switches of the list, remembered per
// workstation in med.ini.
//
// The copy is one unit of work: a copy that stops on a refused or failed row leaves no
// appointment of it behind. Each copied minute is booked through the appointment book's
// reservation before its appointment is written, so that a second workstation saving or
// copying onto the same minute at the same moment cannot give it to a second patient.
#include <QAction>
#include <QCalendarWidget>
#include <QDateTime>
#include <QMenu>

#include "consultation/desk/xCad_CPSMed_p.h"
#include "data/agenda/xHorarioAgenda.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/UnitOfWork.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// The columns a copy takes from its source; the rest is the copy's own.
constexpr const char* colunasCopiadas[] = {
    "CODIGOPAC", "CONVENIO", "HORA", "OBSERVACAO", "PACIENTE", "TELEFONE", "TELEFONEAUX", "TIPO", "CONTATO",
    "CODIGOPROC", "CODIGOAMB", "EXTRA", "DATA2", "CONTRASTE", "ANESTESIA", "SOLCREMEB", "PLANO", "VERSAO", "IP",
    "HORAFATURA", "GRUPOSUS", "USERB1", "USERB2", "USERGERACAO", "SALA", "DESTAQUE", "QUEIXA",
    "UNIDADENEGOCIO_SOLICITANTE",
};

// The appointment rules that would recompute or refuse the copies, off while copying
// and back on every way out.
class RegrasSuspensas {
public:
    explicit RegrasSuspensas(db::DataSet& m) : m_(m), codigoamb_(m.findField(QStringLiteral("CODIGOAMB")))
    {
        antesGravar_ = std::exchange(m_.beforePost, nullptr);
        calcula_ = std::exchange(m_.onCalcFields, nullptr);
        if (codigoamb_)
            valida_ = std::exchange(codigoamb_->onValidate, nullptr);
    }
    ~RegrasSuspensas()
    {
        m_.beforePost = std::move(antesGravar_);
        m_.onCalcFields = std::move(calcula_);
        if (codigoamb_)
            codigoamb_->onValidate = std::move(valida_);
    }
    RegrasSuspensas(const RegrasSuspensas&) = delete;
    RegrasSuspensas& operator=(const RegrasSuspensas&) = delete;

private:
    db::DataSet& m_;
    db::Field* codigoamb_;
    db::DataSet::Event antesGravar_, calcula_;
    std::function<void(db::Field&)> valida_;
};

struct ColunaAgenda {
    QAction* item;
    int coluna;
    const char* chave;
};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSMed::ligaCopiaAgenda()
{
    d_->Copiaragendaparadia1 = d_->PopupAgenda->addAction(QStringLiteral("Copiar agenda para dia..."));
    d_->Copiaragendaparadia1->setObjectName(QStringLiteral("Copiaragendaparadia1"));
    ui::connect(d_->Copiaragendaparadia1, &QAction::triggered, this, [this] { Copiaragendaparadia1Click(); });
    for (QAction* a : {d_->Idade1, d_->Cidade1, d_->Profissao1, d_->Observacao1})
        ui::connect(a, &QAction::triggered, this, [this, a] { Idad1Click(a); });
}

void TCad_CPSMed::Copiaragendaparadia1Click()
{
    using namespace WS_UNIDADE;
    const std::optional<QString> resposta = ui::Dialogs::inputQuery(
        QStringLiteral("Copiar para Data"), QStringLiteral("Data"), util::formatDate(QDate::currentDate().addDays(1)));
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    const std::optional<QDate> destino = util::parseDate(resposta->trimmed());
    if (!destino) {
        ui::Dialogs::error(QStringLiteral("'%1' não é uma data válida").arg(resposta->trimmed()));
        return;
    }
    const int medico = ProfissionalDaMesa();
    const TDados::Conexoes& c = dados_.conexoes();

    db::DataSet origem(c.Fatura, c.TransFatura);
    origem.sql().setLines({QStringLiteral("SELECT * FROM MARCACAO"),
                           QStringLiteral("WHERE A_MEDICOS = :MEDICO AND DATA = :DATA"), QStringLiteral("ORDER BY HORA")});
    origem.param(QStringLiteral("MEDICO")).setValue(medico);
    origem.param(QStringLiteral("DATA")).setValue(d_->w_Data->selectedDate());
    origem.open();

    db::DataSet& m = *dados_.Marcacao;
    db::Database& banco = *m.database();
    db::Transaction& tr = *m.transaction();
    db::Statement ocupado(banco, &tr);
    ocupado.setSql(QStringLiteral("SELECT COUNT(*) FROM MARCACAO\n"
                                  "WHERE A_MEDICOS = :MEDICO AND DATA = :DATA AND HORA = :HORA\n"
                                  "AND TRIM(COALESCE(PACIENTE, '')) <> ''"));
    int jaOcupados = 0;
    db::UnitOfWork copia(tr);
    {
        const RegrasSuspensas suspensas(m);
        if (!m.active())
            m.open();
        for (origem.first(); !origem.eof(); origem.next()) {
            if (origem.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty())
                continue;
            // A time already booked for the professional on that day is not booked twice.
            // The minute is held for this copy first: a workstation saving it now keeps
            // it, and one that saved it since is counted.
            const QTime minuto = origem.field(QStringLiteral("HORA")).asTime();
            if (!agenda::ReservaHorario(banco, &tr, medico, *destino, minuto)) {
                ++jaOcupados;
                continue;
            }
            ocupado.param(QStringLiteral("MEDICO")).setValue(medico);
            ocupado.param(QStringLiteral("DATA")).setValue(*destino);
            ocupado.param(QStringLiteral("HORA")).setValue(origem.field(QStringLiteral("HORA")).value());
            ocupado.execute();
            const bool tomado = ocupado.next() && ocupado.value(0).toInt() > 0;
            ocupado.close();
            if (tomado) {
                ++jaOcupados;
                continue;
            }
            m.append();
            try {
                for (const char* nome : colunasCopiadas) {
                    const QString coluna = QString::fromLatin1(nome);
                    db::Field* de = origem.findField(coluna);
                    db::Field* para = m.findField(coluna);
                    if (de && para)
                        para->setValue(de->value());
                }
                const QDateTime agora = QDateTime::currentDateTime();
                m.field(QStringLiteral("A_MEDICOS")).setValue(medico);
                m.field(QStringLiteral("DATA")).setValue(*destino);
                m.field(QStringLiteral("CODIGO")).setValue(dados_.UsuarioLogado());
                m.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
                m.field(QStringLiteral("DATAUSER2")).setValue(agora);
                // A copy is a new booking: created now, nobody arrived or was seen yet.
                m.field(QStringLiteral("DATAUSER1")).setValue(agora);
                for (const char* hora : {"HORA1", "HORA2", "HORA3"})
                    if (db::Field* f = m.findField(QString::fromLatin1(hora)))
                        f->clear();
                m.field(QStringLiteral("IP1")).setValue(IPLocal);
                m.field(QStringLiteral("VERSAO1")).setValue(VersaoPrograma);
                m.field(QStringLiteral("CADASTRADOEM")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
                m.field(QStringLiteral("STATUS")).setValue(1);
                m.post();
            } catch (...) {
                if (m.state() == db::State::Insert)
                    m.cancel();
                throw;
            }
        }
    }
    copia.commit();
    QString mensagem = QStringLiteral("Horários copiados com Sucesso");
    if (jaOcupados > 0)
        mensagem += QStringLiteral("\r%1 horário(s) já ocupado(s) não copiado(s)").arg(jaOcupados);
    ui::Dialogs::information(mensagem);
}

void TCad_CPSMed::mostraColunaAgenda(int coluna, bool mostra)
{
    // The grid applies its columns' own switch whenever the list is read again.
    if (coluna >= 0 && coluna < int(d_->DBGrid1->columns().size()))
        d_->DBGrid1->columns()[size_t(coluna)]->visible = mostra;
    d_->DBGrid1->setColumnHidden(coluna, !mostra);
}

void TCad_CPSMed::Idad1Click(QAction* item)
{
    using WS_UNIDADE::ColunaAgenda;
    const ColunaAgenda colunas[] = {
        {d_->Idade1, 6, "idade"}, {d_->Cidade1, 8, "cidade"}, {d_->Profissao1, 9, "profissao"}, {d_->Observacao1, 10, "observacao"}};
    for (const ColunaAgenda& c : colunas) {
        if (c.item != item)
            continue;
        // The item's tick already changed with the click.
        const bool mostra = item->isChecked();
        mostraColunaAgenda(c.coluna, mostra);
        if (IniMed)
            IniMed->writeString(QStringLiteral("visivel"), QString::fromLatin1(c.chave),
                                mostra ? QStringLiteral("S") : QStringLiteral("N"));
    }
}
