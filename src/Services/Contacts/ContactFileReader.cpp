#include "Services/Contacts/ContactFileReader.h"

#include "Net/Http/Background.h"

ContactFileReader::Read ContactFileReader::read(const QString& path)
{
    return TextFileReader::read(path, maxFileBytes);
}

QCoro::Task<ContactFileReader::Read> ContactFileReader::readInBackground(QString path)
{
    return runInBackground([path = std::move(path)] { return read(path); });
}
