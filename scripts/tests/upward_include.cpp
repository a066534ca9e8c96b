// Includes that cross the layers; checked as a file of a lower module.
#include <QWidget>
#include <QtCore/QString>

#include "velcor/core/ui/velcor_form.h"
#include "engines/kestw/case_record.h"
