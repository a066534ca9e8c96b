#pragma once
// The settings that every DbfJobs and IndexJobs of a process share.

namespace ploniket {

struct DbfContext {
  bool exclusive = false;  // tables opened for exclusive use
};

}  // namespace ploniket
