// The one error type of the report engine: a std::runtime_error whose text
// (UTF-8) tells the user what went wrong and names the file or object.
#pragma once

#include <QString>

#include <stdexcept>

// The engine's texts for the user, one name each; %1, %2 ... are filled by
// QString::arg.
namespace reporttext {

// Whole messages.
inline const QString kPictureNotFound = QStringLiteral("Nie znaleziono pliku obrazu „%1”.");
inline const QString kPictureUnknownFormat = QStringLiteral("Nie można wczytać obrazu „%1”: nieznany format pliku.");
inline const QString kPictureUnreadable = QStringLiteral("Nie można wczytać obrazu „%1”: %2.");
inline const QString kObjectMissing = QStringLiteral("Szablon raportu %1 nie zawiera obiektu „%2”.");
inline const QString kObjectNotPicture = QStringLiteral("Obiekt „%1” szablonu raportu %2 nie jest obrazem.");
inline const QString kFileNotSaved = QStringLiteral("Nie można zapisać pliku „%1”: %2.");
inline const QString kNoPages = QStringLiteral("Raport nie ma żadnej strony: nie wczytano szablonu.");
inline const QString kTooManyPages = QStringLiteral("Raport miałby ponad %1 stron: tekst jest za długi.");
inline const QString kPrintNotStarted = QStringLiteral("Nie można rozpocząć drukowania raportu.");
inline const QString kPageNotAdded = QStringLiteral("Nie można dodać strony %1 raportu.");
inline const QString kNoChosenPage = QStringLiteral("Nic nie wydrukowano: żadna z wybranych stron nie istnieje (liczba stron raportu: %1).");
inline const QString kNotPrinted = QStringLiteral("Nie można wydrukować raportu na drukarce „%1”: %2.");
inline const QString kPreviewWithoutTemplate = QStringLiteral("Nie można pokazać podglądu: nie wczytano szablonu raportu.");
inline const QString kTemplateNotFound = QStringLiteral("Nie znaleziono szablonu raportu „%1”.");
inline const QString kTemplateIsFolder = QStringLiteral("„%1” jest folderem, nie szablonem raportu.");
inline const QString kTemplateUnreadable = QStringLiteral("Nie można odczytać szablonu raportu „%1”: %2.");
inline const QString kTemplateTooLarge = QStringLiteral("Szablon raportu „%1” jest za duży.");
inline const QString kTemplateInvalid = QStringLiteral("Szablon raportu %1 jest nieprawidłowy (wiersz %2): %3.");

// What is wrong with a template, the %3 of kTemplateInvalid.
inline const QString kWrongRoot = QStringLiteral("główny element to <%1>, oczekiwano <report>");
inline const QString kUnknownElement = QStringLiteral("nieznany element <%1> (dozwolony jest tylko <page>)");
inline const QString kTooManyTemplatePages = QStringLiteral("za dużo stron");
inline const QString kNoPageElement = QStringLiteral("szablon nie zawiera żadnej strony <page>");
inline const QString kDtdRefused = QStringLiteral("deklaracje DTD i encje nie są dozwolone");
inline const QString kUnknownEntity = QStringLiteral("nieznana encja &%1;");
inline const QString kNoReportElement = QStringLiteral("brak elementu <report>");
inline const QString kUnexpectedEnd = QStringLiteral("niespodziewany koniec pliku");
inline const QString kTooManyObjects = QStringLiteral("za dużo obiektów");
inline const QString kUnknownObject = QStringLiteral("nieznany obiekt <%1>");
inline const QString kObjectWithChildren = QStringLiteral("obiekt <%1> „%2” nie może zawierać elementów");
inline const QString kBadNumber = QStringLiteral("atrybut %1=\"%2\" elementu <%3> nie jest liczbą od %4 do %5");
inline const QString kBadFlow = QStringLiteral("atrybut flow=\"%1\" elementu <page> nie jest prostokątem „x y w h” na stronie");
inline const QString kBadFlag = QStringLiteral("atrybut %1=\"%2\" nie jest wartością logiczną (1 lub 0)");
inline const QString kBadColour = QStringLiteral("atrybut %1=\"%2\" nie jest kolorem");
inline const QString kBadAlign = QStringLiteral("align=\"%1\" (dozwolone: left, center, right, justify)");
inline const QString kBadValign = QStringLiteral("valign=\"%1\" (dozwolone: top, center, bottom)");

// Why a print queue did not get the job, the %2 of kNotPrinted: a lead of
// ours before the reason or status the system or Qt gives.
inline const QString kPrintServerUnreachable = QStringLiteral("nie można połączyć się z serwerem wydruku „%1”: %2");
inline const QString kPrintSystemMissing = QStringLiteral("nie można wczytać biblioteki systemu wydruku: %1");
inline const QString kPrintSystemStatus = QStringLiteral("system wydruku zgłosił błąd %1");

// A template's source in messages: its file name quoted, or this for bytes in memory.
inline const QString kFromMemory = QStringLiteral("(z pamięci)");
inline const QString kQuoted = QStringLiteral("„%1”");

}

class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A reason from Qt (errorString()) ready to end a sentence of ours.
inline QString reasonText(QString reason)
{
    reason = reason.trimmed();
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}
