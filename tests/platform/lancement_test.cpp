// Program start: parameters become arguments, and nothing of them is interpreted by
// a shell.
#include "lancement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "outils.h"

namespace korval {
namespace {

// The cases fix the splitting rule: runs of blanks separate arguments and leave no empty one,
// double quotes keep a blank inside one argument, and three quotes in a row give one literal
// quote, so a"""b becomes a"b.
TEST(Lancement, LesParametresSontDecoupesEnArguments) {
  struct Cas {
    QString texte;
    QStringList arguments;
  } cas[] = {
      {"", {}},
      {"CODE", {"CODE"}},
      {" -Update maj.bin /opt/korval KORVAL 2",
       {"-Update", "maj.bin", "/opt/korval", "KORVAL", "2"}},
      {"  a   b  ", {"a", "b"}},
      {"\"deux mots\" c", {"deux mots", "c"}},
      {"a\"\"\"b", {"a\"b"}},
  };
  for (const auto& c : cas)
    EXPECT_EQ(decoupeParametres(c.texte), c.arguments) << c.texte.toStdString();
}

// Each test gets its own temporary directory with a shell script that writes each argument it
// received on a line of its own.
class Demarrage : public ::testing::Test {
 protected:
  void SetUp() override {
    script_ = dossier_.filePath("enregistre.sh");
    // The list goes to a temporary name first and is then moved, so the .args file only appears
    // once it is complete.
    test::ecrisFichier(script_,
                       "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\"\n"
                       "mv \"$0.args.tmp\" \"$0.args\"\n");
    // The owner execute bit lets demarreProgramme start the script directly.
    QFile::setPermissions(script_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // The arguments the script received, once it has run.
  QStringList arguments() {
    // The script runs on its own after demarreProgramme returns, so this waits up to 200 polls of
    // 25 ms, about five seconds.
    for (int i = 0; i < 200 && !QFile::exists(script_ + ".args"); ++i) QThread::msleep(25);
    return QString::fromUtf8(test::lisFichier(script_ + ".args")).split('\n', Qt::SkipEmptyParts);
  }
  QTemporaryDir dossier_;
  QString script_;
};

TEST_F(Demarrage, LesParametresArriventTelsQuelsSansShell) {
  const QString piege = dossier_.filePath("piege");
  // If a shell read this text, touch would create piege; its absence shows no shell did. An empty
  // returned reason means the start succeeded.
  EXPECT_EQ(demarreProgramme(script_,
                             "x; touch " + piege + " $(touch " + piege + ") `id` '$HOME' >sortie"),
            QString());
  EXPECT_EQ(arguments(), QStringList({"x;", "touch", piege, "$(touch", piege + ")", "`id`",
                                      "'$HOME'", ">sortie"}));
  EXPECT_FALSE(QFile::exists(piege));
}

TEST_F(Demarrage, UnCheminRelatifPartDuDossierCourant) {
  const QString courant = QDir::currentPath();
  // The current directory belongs to the whole process, so it is restored before any check can end
  // the test early.
  QDir::setCurrent(dossier_.path());
  const QString raison = demarreProgramme("./enregistre.sh", "un");
  QDir::setCurrent(courant);
  EXPECT_EQ(raison, QString());
  EXPECT_EQ(arguments(), QStringList({"un"}));
}

TEST_F(Demarrage, UnProgrammeAbsentDonneSaRaison) {
  const QString texte = dossier_.filePath("texte.txt");
  test::ecrisFichier(texte, "pas un programme");
  // Each kind of failure has its own reason text: a missing path, a bare name not found in PATH,
  // no name at all, a plain file, a directory.
  const struct {
    QString programme;
    QString raison;
  } cas[] = {
      {dossier_.filePath("absent"), "fichier introuvable"},
      {"korval-absent-du-path", "introuvable dans PATH"},
      {QString(), "aucun programme n'est nommé"},
      {texte, "ce n'est pas un programme exécutable"},
      {dossier_.path(), "ce n'est pas un programme exécutable"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(demarreProgramme(c.programme, "a"), c.raison) << c.programme.toStdString();
  }
}

}  // namespace
}  // namespace korval
