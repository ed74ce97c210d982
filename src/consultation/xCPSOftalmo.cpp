/*
 * Keeps the ophthalmology rows of the current attendance in a dataset that follows CPS1 as its
 * master. The constructor ties the dataset's events to the rules: an insert fills in owner, author
 * and starting texts, an edit stamps the second user and time, and posts and deletes end in the
 * data module's shared handler. On request the object lends this dataset to the attendance rules
 * through a shared hook, which the destructor takes back. It holds a reference to the data module,
 * which must therefore outlive it.
 */
#include "consultation/xCPSOftalmo.h"

#include <QDateTime>

#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "consultation/xLeituraOftalmo.h"

TCPSOftalmo::TCPSOftalmo(TDados& dados, QObject* parent) : QObject(parent), dados_(dados)
{
    setObjectName(QStringLiteral("CPSOftalmo"));
    const TDados::Conexoes& c = dados.conexoes();
    CPSOFTALMO = new db::DataSet(c.Fatura, c.TransFatura, this);
    CPSOFTALMO->setObjectName(QStringLiteral("CPSOFTALMO"));
    CPSOFTALMO->sql().setLines({"SELECT * FROM CPSOFTALMO", "WHERE CODIGOCPS = :CODIGOCPS", "ORDER BY INDICE"});
    CPSOFTALMO->setUpdateTable(QStringLiteral("CPSOFTALMO"), QStringLiteral("INDICE"));
    CPSOFTALMO->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_CPSOFTALMO"));
    // The master supplies :CODIGOCPS from the current CPS1 row, which is why no code here sets
    // that parameter.
    CPSOFTALMO->setMasterSource(dados.xCPS1);
    dados.RegistraChave(*CPSOFTALMO, QStringLiteral("INDICE"));
    xCPSOFTALMO = new db::DataSource(CPSOFTALMO, this);
    xCPSOFTALMO->setObjectName(QStringLiteral("xCPSOFTALMO"));

    using enum db::FieldType;
    // The fields are declared before any opening, so that the EXAME handler below has a field to
    // attach to.
    dados::declaraCampos(*CPSOFTALMO, {
        {"INDICE", Integer},
        {"CODIGOCPS", Integer},
        {"USER1", Integer},
        {"DATA1", DateTime},
        {"BIOMICROSCOPIA", Memo},
        {"MICROSCOPIA", Memo},
        {"FUNDOSCOPIA", Memo},
        {"EXAME", String, 30},
        {"LADO", String, 1},
        {"USER2", Integer},
        {"DATA2", DateTime},
    });

    // Each opening reads the attendance's examination once more, as another workstation
    // may have saved it while the desk's attendance was being opened.
    CPSOFTALMO->afterOpen = [](db::DataSet& ds) { ds.refresh(); };
    CPSOFTALMO->afterInsert = [this](db::DataSet& ds) { CPSOFTALMOAfterInsert(ds); };
    CPSOFTALMO->afterPost = [this](db::DataSet& ds) { CPSOFTALMOAfterPost(ds); };
    // A delete is completed in the same way as a save, so both share one handler.
    CPSOFTALMO->afterDelete = [this](db::DataSet& ds) { CPSOFTALMOAfterPost(ds); };
    // USER1 and DATA1 stay as the insert left them; each new edit overwrites USER2 and DATA2, so
    // the row shows its creator and its last editor.
    CPSOFTALMO->afterEdit = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("USER2")).setValue(dados_.UsuarioLogado());
        ds.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    };
    // Works on entered text only: a value given by setValue, such as the blank of a new row, is
    // stored without being expanded.
    CPSOFTALMO->field(QStringLiteral("EXAME")).onSetText = [](db::Field& f, const QString& texto) {
        f.setValue(ExpandeExameOftalmo(texto));
    };
}

TCPSOftalmo::~TCPSOftalmo()
{
    // The hook's lambda holds this object, so it must not outlast it. An instance that never
    // offered its dataset leaves the hook alone, as it may belong to another.
    if (oferecido_)
        ServicosDoAtendimento().CPSOFTALMODaConsulta = nullptr;
}

void TCPSOftalmo::OfereceAsRegrasDoAtendimento()
{
    oferecido_ = true;
    ServicosDoAtendimento().CPSOFTALMODaConsulta = [this] { return CPSOFTALMO; };
}

void TCPSOftalmo::CPSOFTALMOAfterInsert(db::DataSet& ds)
{
    db::DataSet& cps1 = *dados_.CPS1;
    // With no current attendance the code is set to null instead of being read from a closed or
    // empty dataset.
    ds.field(QStringLiteral("CODIGOCPS"))
        .setValue(cps1.active() && !cps1.isEmpty() ? cps1.field(QStringLiteral("CODIGOCPS")).value() : QVariant());
    ds.field(QStringLiteral("USER1")).setValue(dados_.UsuarioLogado());
    ds.field(QStringLiteral("DATA1")).setValue(QDateTime::currentDateTime());
    // The carriage return puts the two headings on lines of their own, and all three texts start
    // with them.
    const QString olhos = QStringLiteral("OD:\rOE:");
    for (const char* c : {"BIOMICROSCOPIA", "MICROSCOPIA", "FUNDOSCOPIA"})
        ds.field(QString::fromLatin1(c)).setValue(olhos);
    ds.field(QStringLiteral("EXAME")).setValue(QStringLiteral(" "));
    ds.field(QStringLiteral("LADO")).setValue(QStringLiteral(" "));
}

void TCPSOftalmo::CPSOFTALMOAfterPost(db::DataSet& ds)
{
    dados_.PacienteAfterPost(ds);
}
