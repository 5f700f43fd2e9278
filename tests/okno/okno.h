// Fixture of the window tests: a fresh window per test over a temporary
// executable folder, scripted dialogs, recorded error dialogs, and helpers
// that act as a user does (click, type, pick from a list, leave an edit).
#pragma once

#include "platform/number/numberformat.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "statyka/okno/tform1.h"
#include "support/modal.h"
#include "support/testsupport.h"
#include "support/wzorcowe.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

// Answers message and input boxes from a script; an unscripted message box
// answers OK (or No), an unscripted input box Cancel.
class ScriptedDialogs : public Dialogs
{
public:
    struct Message
    {
        QString text;
        QString caption;
        int flags;
    };
    struct Input
    {
        QString caption;
        QString prompt;
        QString defaultText;
    };

    std::vector<Message> messages;
    std::deque<int> answers;
    std::vector<Input> inputs;
    std::deque<std::optional<QString>> inputAnswers;   // nullopt: Cancel

    int messageBox(const QString& text, const QString& caption, int flags) override
    {
        messages.push_back({text, caption, flags});
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (flags & 0x0F) == MbYesNo ? IdNo : IdOk;
    }

    QString inputBox(const QString& caption, const QString& prompt, const QString& defaultText) override
    {
        inputs.push_back({caption, prompt, defaultText});
        if (inputAnswers.empty())
            return defaultText;
        const auto a = inputAnswers.front();
        inputAnswers.pop_front();
        return a ? *a : defaultText;
    }
};

class OknoTest : public ::testing::Test
{
protected:
    QTemporaryDir katalog;
    ScriptedDialogs dialogs;
    QStringList bledy;            // texts of the error dialogs shown
    QStringList otwarte;          // documents handed to the system
    std::unique_ptr<TForm1> okno;

    static Application* app() { return qobject_cast<Application*>(QCoreApplication::instance()); }

    void SetUp() override { otworz(NumberFormat::polish()); }

    void TearDown() override
    {
        okno.reset();
        app()->setErrorReporter({});
        QDir::setCurrent(QDir::tempPath());
    }

    void otworz(const NumberFormat& nf, bool formatZSystemu = false)
    {
        okno.reset();
        bledy.clear();
        ASSERT_TRUE(katalog.isValid());
        QDir(katalog.path()).mkpath(QStringLiteral("Lang"));
        for (const char* po : {"Lang/LR_Const.pl.po", "Lang/lclstrconsts.pl.po"})
            QFile::copy(QStringLiteral(VV_SOURCE_DIR "/resources/") + QLatin1String(po), katalog.filePath(QLatin1String(po)));
        QFile::copy(QStringLiteral(VV_SOURCE_DIR "/resources/Raport3.lrf"), katalog.filePath(QStringLiteral("Raport3.lrf")));
        app()->setErrorReporter([this](const QString& m) { bledy << m; });
        okno = std::make_unique<TForm1>(uslugi(nf, formatZSystemu));
        okno->show();
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
    }

    // What the window gets from the program: the fixture's folder and dialogs.
    UslugiOkna uslugi(const NumberFormat& nf = NumberFormat::polish(), bool formatZSystemu = false)
    {
        UslugiOkna u;
        u.dialogs = &dialogs;
        u.katalogProgramu = katalog.path();
        u.format = nf;
        u.formatZSystemu = formatZSystemu;
        u.otworzDokument = [this](const QString& p) { otwarte << p; };
        return u;
    }

    template <class T = QWidget>
    T* w(const char* name) const
    {
        T* p = okno->findChild<T*>(QLatin1String(name));
        if (!p)
            ADD_FAILURE() << "no control " << name;
        return p;
    }
    QLineEdit* e(const char* name) const { return w<QLineEdit>(name); }
    QComboBox* cb(const char* name) const { return w<QComboBox>(name); }
    QString t(const char* name) const
    {
        if (auto* l = okno->findChild<QLabel*>(QLatin1String(name)))
            return l->text();
        if (auto* c = okno->findChild<QComboBox*>(QLatin1String(name)))
            return c->currentText();
        return e(name)->text();
    }

    // Texts of several controls at once.
    template <std::size_t N>
    QStringList teksty(const char* const (&nazwy)[N]) const
    {
        QStringList lista;
        for (const char* n : nazwy)
            lista << t(n);
        return lista;
    }
    // The five result fields and the conclusion, as they read now.
    QStringList wynikiTeraz() const { return teksty(wzorcowe::kPolaWynikow) << t("LabelWnioski"); }
    bool wynikiWyzerowane() const
    {
        const QString zero = QStringLiteral("0,00");
        return wynikiTeraz() == QStringList{zero, zero, zero, zero, zero, QString()};
    }
    QStringList pozycje(const char* combo) const
    {
        QStringList lista;
        const QComboBox* c = cb(combo);
        for (int i = 0; i < c->count(); ++i)
            lista << c->itemText(i);
        return lista;
    }
    QImage obraz() const { return w<QLabel>("Image1")->pixmap().toImage(); }
    static QString fokus()
    {
        const QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("<none>");
    }

    // Text put into an edit without leaving it, as a paste would.
    void wklej(const char* edit, const QString& text) { e(edit)->setText(text); }

    // A mouse click, which moves the focus first as a real click does.
    void klik(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    void klik(const char* name) { klik(w(name)); }

    // Picks an item of a list in its popup, as a user does (raises activated).
    void wybierz(const char* combo, const QString& item)
    {
        QComboBox* c = cb(combo);
        const int i = c->findText(item, Qt::MatchExactly);
        ASSERT_GE(i, 0) << "no item " << item.toStdString() << " in " << combo;
        klik(c);
        QAbstractItemView* view = c->view();
        ASSERT_TRUE(view->isVisible()) << "popup of " << combo << " did not open";
        // Arrow to the item and confirm with Return (a mouse release right after
        // the popup opens is ignored by the list, as a double click guard).
        view->setCurrentIndex(view->model()->index(i, 0));
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_FALSE(view->isVisible());
    }

    // Focus into an edit by a click, replace its text by typing.
    void wpisz(const char* edit, const QString& keys)
    {
        QLineEdit* x = e(edit);
        klik(x);
        x->selectAll();
        QTest::keyClick(x, Qt::Key_Backspace);
        QTest::keyClicks(x, keys);
    }
    void tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }
    void enter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

    // Type into an edit and leave it with Tab.
    void ustaw(const char* edit, const QString& keys)
    {
        wpisz(edit, keys);
        tab();
    }
    void oblicz() { klik("But_ObliczWykopOtw"); }

    // The inputs of a worked check, picked and typed as a user does.
    void wprowadz(const wzorcowe::Wejscie& we)
    {
        wybierz("CB_RodzajRur", QString::fromUtf8(we.typ));
        wybierz("CombBox_Srednica", QString::fromUtf8(we.dn));
        wybierz("CombBox_Klasa", QString::fromUtf8(we.klasa));
        wybierz("CB_SrednicaKanalu", QString::fromUtf8(we.kanal));
        if (we.grunt)
            wybierz("CB_RodzajGruntuH2", QString::fromUtf8(we.grunt));
        ustaw("LE_Hd", QString::fromUtf8(we.hd));
        ustaw("LE_Hw", QString::fromUtf8(we.hw));
        if (we.hos)
            ustaw("WysOsadnika", QString::fromUtf8(we.hos));
    }

private:
    testsupport::ModalWatchdog m_straznik;   // a dialog nobody answers fails the test, never hangs it
};
