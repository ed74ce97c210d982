// The fields the data module declares on its datasets, in order, with what forms and the
// post rely on: name, type, size, kind, required, read only, written by the post.
#include <QCryptographicHash>
#include <algorithm>

#include "fixtures/dados/DadosFixture.h"

namespace dadostest {
namespace {

QByteArray resumoDosCampos(const db::DataSet& ds)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const auto& f : ds.fields()) {
        const QString linha = QStringLiteral("%1|%2|%3|%4|%5|%6|%7\n")
                                  .arg(f->fieldName())
                                  .arg(int(f->dataType()))
                                  .arg(f->size)
                                  .arg(int(f->kind()))
                                  .arg(int(f->required))
                                  .arg(int(f->readOnly))
                                  .arg(int(f->providerInUpdate));
        hash.addData(linha.toUtf8());
    }
    return hash.result().toHex();
}

struct CamposDeclarados {
    const char* dataSet;
    int campos;
    const char* resumo;
};

class DeclaredFields : public DadosTest {};

TEST_F(DeclaredFields, datasetsOverOneTableKeepTheirOwnFieldsInOrder)
{
    const CamposDeclarados casos[] = {
        {"Medicos", 132, "3e4cf9deb109ecfa06fc90986b1134f239b8a9f4"},
        {"PesquisaMed", 48, "a481b5c5492a56da5b3814752689c932fb726bd0"},
        {"PesquisaMed2", 28, "8215a23d74d589e35e899eae5c13067b46b58dc3"},
        {"TabelaHon", 11, "b6b1cae05f3cb5a6311dd01bf45b8b50b25272aa"},
        {"IBQuery1", 9, "418fa79694f50c77b6970a9f9573c327db774b22"},
        {"MoedasTab", 7, "ec9e8eda38715ddca90957464fc83755095c6dda"},
        {"MoedasTab2", 6, "125237cda66e8feab31c0c13c57ee70e53777c80"},
        {"DefProf4", 9, "759a9377a91dc310a8a42fc048443a58f97983d2"},
        {"DefProf4Tab", 4, "97c270b4eb14ac5665122421fd35332f6cfd4785"},
        {"Inter32", 33, "7a04525f63085cb805d1d3e4efd66f8a8a839f93"},
        {"Consulta", 7, "c9e7968a0d944150b1517db9fb9bfd2609d44062"},
        {"Leitos", 19, "b73109cb7a2babdd3648a409f2df911bf50b7093"},
        {"Leitosx", 2, "414a27e3ead847ddd3df4ae27898f21cd159bfb1"},
        {"Paciente", 121, "db17a6ef056e10c552a192e95c353658b541afc2"},
        {"Paciente2", 4, "09f2293184ed2a560a90d9999f31913c14d37c11"},
        {"CPS1", 213, "422679d3bdc359ed68ef04b344cba45c80af6bb7"},
        {"CPSTOTAL", 3, "c10393eb96d3501b16150d9ee188fcb83f5e246d"},
        {"Convenio", 176, "a9b3db30e8dae106d1feb01e854fe168ed43e745"},
        {"DiscoConvRemessa", 2, "9366c9ceebf2855648f5713ff323132a9881c470"},
    };
    for (const CamposDeclarados& c : casos) {
        const auto* ds = Dados->findChild<db::DataSet*>(QString::fromLatin1(c.dataSet));
        ASSERT_NE(ds, nullptr) << c.dataSet;
        EXPECT_EQ(ds->fieldCount(), c.campos) << c.dataSet;
        EXPECT_EQ(resumoDosCampos(*ds).toStdString(), c.resumo) << c.dataSet;
    }
}

TEST_F(DeclaredFields, everyDatasetOfTheModuleKeepsItsFields)
{
    QList<db::DataSet*> todos = Dados->findChildren<db::DataSet*>();
    std::sort(todos.begin(), todos.end(),
              [](const db::DataSet* a, const db::DataSet* b) { return a->objectName() < b->objectName(); });
    QCryptographicHash hash(QCryptographicHash::Sha1);
    int campos = 0;
    for (const db::DataSet* ds : todos) {
        hash.addData(ds->objectName().toUtf8());
        hash.addData(resumoDosCampos(*ds));
        campos += ds->fieldCount();
    }
    // 2281 less the password, which the shared user dataset no longer declares, and the
    // exam row a worklist request is made for (CPS6.EXAME); less the secrets the shared
    // company and user records no longer hold (SENHASMTP, TOKEN, TOKENPRONTUARIO,
    // SMTPSENHA).
    EXPECT_EQ(campos, 2277);
    EXPECT_EQ(hash.result().toHex().toStdString(), "5577e4a380c9cadd6d8d6f864edecbffe6add166");
}

}  // namespace
}  // namespace dadostest
